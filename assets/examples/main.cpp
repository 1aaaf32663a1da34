// Draws the example picture library into a folder laid out as an installed copy has it:
//
//   tessalon_make_examples EXAMPLE_FOLDER [--contact-sheet SHEET.png]
//   tessalon_make_examples --contact-sheet SHEET.png EXAMPLE_FOLDER
//
// The first form (re)draws every category folder below EXAMPLE_FOLDER, makes the empty "User"
// folder and, when asked, writes a contact sheet of the result. The second form only writes
// the contact sheet of an existing library.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "gif_writer.h"
#include "library.h"

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 512;

bool SizeAllowed(const QSize& size) {
    return size.width() >= kSmallestSide && size.height() >= kSmallestSide &&
           size.width() <= kLargestSide && size.height() <= kLargestSide;
}

// Empties a category folder of earlier output so that it holds exactly the new pictures.
bool FreshFolder(const QString& path) {
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively()) return false;
    return QDir().mkpath(path);
}

// Runs every job on all processor cores; returns the messages of the jobs that failed.
QStringList RunAll(const std::vector<std::function<QString()>>& jobs) {
    std::atomic<std::size_t> next{0};
    std::mutex guard;
    QStringList failures;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const QString failure = jobs[i]();
            if (!failure.isEmpty()) {
                std::lock_guard lock(guard);
                failures << failure;
            }
        }
    };
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    return failures;
}

QStringList MakeLibrary(const QString& root) {
    QStringList failures;
    std::vector<std::function<QString()>> jobs;
    for (const examples::StillCategory& category : examples::StillCategories()) {
        const QString folder = root + "/" + category.folder;
        if (!FreshFolder(folder)) return {QStringLiteral("cannot prepare ") + folder};
        for (std::size_t i = 0; i < category.pictures.size(); ++i) {
            const QString path = folder + "/" + examples::StillName(static_cast<int>(i) + 1);
            const examples::Picture draw = category.pictures[i];
            jobs.push_back([path, draw]() -> QString {
                const QImage picture = draw();
                if (!SizeAllowed(picture.size())) return path + ": size out of range";
                if (!picture.save(path, "PNG")) return path + ": cannot write";
                return {};
            });
        }
    }
    const QString animated = root + QStringLiteral("/Animated");
    if (!FreshFolder(animated)) return {QStringLiteral("cannot prepare ") + animated};
    const std::vector<examples::Animation> animations = examples::AnimatedPictures();
    for (std::size_t i = 0; i < animations.size(); ++i) {
        const QString path = animated + "/" + examples::AnimatedName(static_cast<int>(i) + 1);
        const examples::Animation animation = animations[i];
        jobs.push_back([path, animation]() -> QString {
            if (!SizeAllowed(QSize(animation.width, animation.height)))
                return path + ": size out of range";
            QString error;
            if (!examples::WriteAnimatedGif(path, examples::RenderFrames(animation),
                                            animation.delay, &error))
                return path + ": " + error;
            return {};
        });
    }
    failures << RunAll(jobs);
    // The user's own pictures go here; an existing folder and its contents are kept.
    if (!QDir().mkpath(root + QStringLiteral("/User")))
        failures << QStringLiteral("cannot make the User folder");
    return failures;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tessalon_make_examples EXAMPLE_FOLDER [--contact-sheet SHEET.png]\n"
                 "       tessalon_make_examples --contact-sheet SHEET.png EXAMPLE_FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a platform plugin; the offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString sheet;
    const int option = arguments.indexOf(QStringLiteral("--contact-sheet"));
    const bool sheetOnly = option == 0;
    if (option >= 0) {
        if (option + 1 >= arguments.size()) return Usage();
        sheet = arguments.at(option + 1);
        arguments.remove(option, 2);
    }
    if (arguments.size() != 1) return Usage();
    const QString root = QDir(arguments.front()).absolutePath();

    if (!sheetOnly) {
        const QStringList failures = MakeLibrary(root);
        for (const QString& failure : failures)
            std::fprintf(stderr, "tessalon_make_examples: %s\n", qPrintable(failure));
        if (!failures.isEmpty()) return 1;
    }
    if (!sheet.isEmpty()) {
        if (!examples::ContactSheet(root).save(sheet, "PNG")) {
            std::fprintf(stderr, "tessalon_make_examples: cannot write %s\n", qPrintable(sheet));
            return 1;
        }
    }
    return 0;
}
