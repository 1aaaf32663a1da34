/*
 * Joins a textual filter chain to an existing source and sink and configures the whole graph. The
 * caller keeps ownership of the graph and its filters, also on failure.
 */
#include "media/filter_graph.h"

#include "media/av_error.h"

namespace media {

QByteArray RationalText(AVRational value) {
    return QByteArray::number(value.num) + '/' + QByteArray::number(value.den);
}

// Filters that run on the buffer source's frames and end in the buffer sink.
bool LinkGraph(AVFilterGraph& graph, AVFilterContext& source, AVFilterContext& sink,
               const QByteArray& chain, QString& error) {
    FilterInOutPtr outputs(avfilter_inout_alloc());
    FilterInOutPtr inputs(avfilter_inout_alloc());
    if (!outputs || !inputs) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    // The names look swapped because they are seen from the chain: the source's output feeds its
    // "in". They are duplicated since avfilter_inout_free frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = &source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = &sink;
    // The parser may replace both lists through these pointers, so the smart pointers must let go
    // first. What remains is freed by hand, whether parsing worked or not.
    AVFilterInOut* in = inputs.release();
    AVFilterInOut* out = outputs.release();
    int result = avfilter_graph_parse_ptr(&graph, chain.constData(), &in, &out, nullptr);
    avfilter_inout_free(&in);
    avfilter_inout_free(&out);
    if (result >= 0) result = avfilter_graph_config(&graph, nullptr);
    if (result < 0) {
        error = QStringLiteral("Cannot set up the filters \"%1\": %2")
                    .arg(QString::fromUtf8(chain), AvErrorText(result));
        return false;
    }
    return true;
}

}  // namespace media
