// Opening the largest category of the picture library, "Animated" (73 animated GIFs), in the
// "Browse" window: once on the library model alone (listing the folder, then the thumbnail pass
// one picture at a time), and once on the window itself, clicked as a user clicks it and left
// to its own timers until the strip is full. The window makes one thumbnail per turn of the
// event loop, so the slowest thumbnail, and the longest gap between two turns of the loop, is
// how long the window may not answer during the load. All figures are in milliseconds.
//
// The program folder is made here with GIFs of our own (64..512 pixels a side, 8..24 frames)
// unless TESSALON_EXAMPLE_DIR names a program folder that holds the real Example/ library.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>

#include "dialogs/image_button.h"
#include "gif_maker.h"
#include "layers/picture_reader.h"
#include "library/library_categories.h"
#include "library/library_model.h"
#include "library/watermark_browse.h"
#include "platform/dialogs.h"
#include "window_bench_support.h"

namespace {

using window_bench::SilentDialogs;

using Clock = std::chrono::steady_clock;

constexpr int kAnimatedGifs = 73;
constexpr int kProtectionPictures = 6;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

int CategoryNamed(const QString& name) {
    for (int category = 0; category < library::kCategoryCount; ++category)
        if (library::CategoryName(category) == name) return category;
    return -1;
}

const int kAnimated = CategoryNamed(QStringLiteral("Animated"));

// The animations of the made library: widths and heights each run through 64..512 in steps
// of about 6 pixels in two different orders, so the sizes and shapes are spread over the
// category; 8..24 frames at 4..10 hundredths each.
gif_maker::GifLook LookOf(int number) {
    const int i = number - 1;
    gif_maker::GifLook look;
    look.Width = 64 + (i * 37 % kAnimatedGifs) * 448 / (kAnimatedGifs - 1);
    look.Height = 64 + ((i * 53 + 11) % kAnimatedGifs) * 448 / (kAnimatedGifs - 1);
    look.Frames = 8 + i * 7 % 17;
    look.DelayCentis = 4 + i % 7;
    look.Variant = i;
    return look;
}

// A still badge with a soft shadow, as the protection pictures are.
QImage ProtectionPicture(int number) {
    QImage picture(160 + 40 * number, 80 + 12 * number, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge = QRectF(picture.rect()).adjusted(6, 6, -6, -6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawRoundedRect(badge.translated(3, 3), 12, 12);
    painter.setBrush(QColor::fromHsv(number * 50 % 360, 180, 220, 220));
    painter.setPen(QPen(QColor(30, 30, 40), 3));
    painter.drawRoundedRect(badge, 12, 12);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("PROTECTED %1").arg(number));
    return picture;
}

// Example/Animated/01.gif .. 09.gif, 010.gif .. 073.gif and a few protection pictures, written
// once per run; empty when something could not be written.
QString MadeProgramFolder() {
    static QTemporaryDir folder;
    if (!folder.isValid()) return {};
    const QDir root(folder.path());
    const QString animated = library::CategoryFolder(root.path(), kAnimated);
    const QString protection = library::CategoryFolder(root.path(), library::kProtectionCategory);
    if (!root.mkpath(animated) || !root.mkpath(protection)) return {};
    for (int number = 1; number <= kAnimatedGifs; ++number) {
        const QString name = animated + QStringLiteral("0%1.gif").arg(number);
        if (!gif_maker::WriteMovingShapeGif(name, LookOf(number))) return {};
    }
    for (int number = 1; number <= kProtectionPictures; ++number) {
        const QString name = protection + QStringLiteral("%1.png").arg(number);
        if (!ProtectionPicture(number).save(name)) return {};
    }
    return root.path();
}

// The real library when TESSALON_EXAMPLE_DIR names a program folder that holds it.
const QString& ProgramFolder() {
    static const QString folder = [] {
        const QString real = qEnvironmentVariable("TESSALON_EXAMPLE_DIR");
        if (!real.isEmpty() && QFileInfo(real + QStringLiteral("/Example")).isDir()) return real;
        return MadeProgramFolder();
    }();
    return folder;
}

bool RealLibrary() {
    return !qEnvironmentVariable("TESSALON_EXAMPLE_DIR").isEmpty() &&
           ProgramFolder() == qEnvironmentVariable("TESSALON_EXAMPLE_DIR");
}

// "07.gif 212x330, 15 frames": the file behind a figure.
QString Describe(const QString& path) {
    layers::PictureReader reader;
    layers::TPictureFrame frame;
    if (!reader.Read(path, 0, frame)) return QFileInfo(path).fileName();
    return QStringLiteral("%1 %2x%3, %4 frames")
        .arg(QFileInfo(path).fileName())
        .arg(frame.Image.width())
        .arg(frame.Image.height())
        .arg(frame.FrameCount);
}

// Mean and worst of a series of figures.
struct Figures {
    double Total = 0;
    double Worst = 0;
    int Count = 0;

    void Add(double value) {
        Total += value;
        Worst = std::max(Worst, value);
        ++Count;
    }
    double Mean() const { return Count > 0 ? Total / Count : 0; }
};

// The model alone: listing the category and the whole thumbnail pass, timed per category and
// per thumbnail. Setting up the first picture's animation and painting the full strip, which
// the window adds to a load, are reported beside it.
void BM_LibraryModelLoadAnimated(benchmark::State& state) {
    const QString folder = ProgramFolder();
    if (folder.isEmpty() || kAnimated < 0) {
        state.SkipWithError("no program folder");
        return;
    }
    Figures whole;
    Figures listing;
    Figures thumbnails;
    Figures animation;
    Figures painting;
    QString worstFile;
    int pictures = 0;
    for (auto _ : state) {
        library::LibraryModel model(folder);
        const Clock::time_point start = Clock::now();
        model.LoadCategory(kAnimated);
        Clock::time_point last = Clock::now();
        listing.Add(Milliseconds(start, last));
        int index = 0;
        while (!model.ThumbnailsDone()) {
            const QString file = model.Files().at(index);
            model.MakeNextThumbnail();
            const Clock::time_point now = Clock::now();
            const double ms = Milliseconds(last, now);
            if (ms > thumbnails.Worst) worstFile = file;
            thumbnails.Add(ms);
            last = now;
            ++index;
        }
        const double ms = Milliseconds(start, last);
        whole.Add(ms);
        state.SetIterationTime(ms / 1000);
        pictures = static_cast<int>(model.Files().size());

        // Beside the timed load: what the window does once at its start and once per
        // thumbnail on top of the model.
        const Clock::time_point animationStart = Clock::now();
        model.SetUpAnimation();
        animation.Add(Milliseconds(animationStart, Clock::now()));
        const Clock::time_point paintStart = Clock::now();
        benchmark::DoNotOptimize(model.PaintedStrip());
        painting.Add(Milliseconds(paintStart, Clock::now()));
    }
    state.counters["pictures"] = pictures;
    state.counters["real_library"] = RealLibrary() ? 1 : 0;
    state.counters["load_ms"] = whole.Mean();
    state.counters["worst_load_ms"] = whole.Worst;
    state.counters["list_ms"] = listing.Mean();
    state.counters["thumb_ms"] = thumbnails.Mean();
    state.counters["worst_thumb_ms"] = thumbnails.Worst;
    state.counters["first_animation_ms"] = animation.Mean();
    state.counters["painted_strip_ms"] = painting.Mean();
    state.SetLabel(("slowest thumbnail " + Describe(worstFile)).toStdString());
}
BENCHMARK(BM_LibraryModelLoadAnimated)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);

// Runs the event loop until `done` holds, for at most `limitMs`; false when it did not.
bool RunUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return true;
}

// The window shown (it opens in Protection), then each step a click on the Animated button
// and the event loop left to run until the thumbnail pass is over. A 0 ms timer records every
// turn of the loop; the gap before the first turn includes the click itself, which lists the
// folder and sets up the first picture's animation before the loop turns again.
void BM_BrowseWindowLoadAnimated(benchmark::State& state) {
    const QString folder = ProgramFolder();
    if (folder.isEmpty() || kAnimated < 0) {
        state.SkipWithError("no program folder");
        return;
    }
    QString picked;
    SilentDialogs dialogs;
    library::Twatermark_browse window(picked, folder, dialogs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !RunUntil([&] { return !window.ThumbnailsPending(); }, 60000)) {
        state.SkipWithError("the window did not open");
        return;
    }
    dialogs::ImageButton* animatedButton = window.CategoryButton(kAnimated);
    dialogs::ImageButton* protectionButton = window.CategoryButton(library::kProtectionCategory);

    Figures whole;
    Figures gaps;
    Figures clicks;
    Figures turns;
    bool stalled = false;
    for (auto _ : state) {
        // Back to where a showing starts, untimed.
        QTest::mouseClick(protectionButton, Qt::LeftButton);
        if (!RunUntil([&] { return !window.ThumbnailsPending(); }, 60000)) {
            stalled = true;
            break;
        }

        QEventLoop loop;
        QTimer turn;
        turn.setInterval(0);
        Clock::time_point last;
        double longest = 0;
        int count = 0;
        QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, Milliseconds(last, now));
            last = now;
            ++count;
            if (!window.ThumbnailsPending()) loop.quit();
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
            stalled = true;
            loop.quit();
        });

        const Clock::time_point start = Clock::now();
        last = start;
        QTest::mouseClick(animatedButton, Qt::LeftButton);
        clicks.Add(Milliseconds(start, Clock::now()));
        turn.start();
        limit.start(120000);
        loop.exec();
        if (stalled) break;
        const double ms = Milliseconds(start, last);
        whole.Add(ms);
        gaps.Add(longest);
        turns.Add(count);
        state.SetIterationTime(ms / 1000);
    }
    if (stalled) {
        state.SkipWithError("the thumbnail pass did not finish");
        return;
    }
    state.counters["pictures"] = static_cast<double>(window.Model().Files().size());
    state.counters["real_library"] = RealLibrary() ? 1 : 0;
    state.counters["load_ms"] = whole.Mean();
    state.counters["worst_load_ms"] = whole.Worst;
    state.counters["longest_gap_ms"] = gaps.Mean();
    state.counters["worst_gap_ms"] = gaps.Worst;
    state.counters["click_ms"] = clicks.Mean();
    state.counters["worst_click_ms"] = clicks.Worst;
    state.counters["turns"] = turns.Mean();
}
BENCHMARK(BM_BrowseWindowLoadAnimated)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);

}  // namespace
