/*
 * Runs an ADIF conversion on a worker QThread while this thread runs a local event loop that keeps
 * the progress window painted. The conversion reports progress through a callback that writes
 * atomics, and a timer copies them to the window. Both public entry points wrap their conversion
 * in a lambda and share convertWithProgress, whose gRunning flag refuses a second call while one
 * is running. An exception from the conversion is caught on the worker, shown here as a message
 * and marks the result incomplete.
 */
#include "AdifLoading.h"

#include "print/ui/LoadProgressWindow.h"
#include "utils/Messages.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace vq {
namespace {

// The progress window repaints at most this often.
constexpr int kProgressIntervalMs = 40;

// Set for the whole call, including its nested event loop, so a call re-entered from that loop
// returns nullopt instead of starting a second worker.
bool gRunning = false;

// Written by the worker's callback and read by the GUI timer, hence atomics.
struct Progress
{
    std::atomic<int> count{0};
    // Only ever goes from false to true during one conversion.
    std::atomic<bool> sorting{false};
};

using Conversion = std::function<AdifConversionResult(const AdifProgress&)>;

std::optional<AdifConversionResult> convertWithProgress(const Conversion& conversion)
{
    if (gRunning)
        return std::nullopt;
    gRunning = true;
    Progress progress;
    AdifConversionResult result;
    QString failure;
    // The worker captures these locals by reference, which holds only because wait() below ends
    // the thread before they go out of scope.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            result = conversion([&progress](int count, bool sorting) {
                progress.count.store(count, std::memory_order_relaxed);
                if (sorting)
                    progress.sorting.store(true);
            });
        } catch (const std::exception& error) {
            // An exception must not leave the thread function, so its text is kept for this thread
            // to show.
            failure = QString::fromLocal8Bit(error.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
    }));

    LoadProgressWindow window;
    QTimer timer;
    timer.setInterval(kProgressIntervalMs);
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        window.setCount(progress.count.load(std::memory_order_relaxed));
        if (progress.sorting.load())
            window.setSorting();
    });
    QEventLoop loop;
    // Connected before start() so finished cannot be missed.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    window.showCentred();
    timer.start();
    worker->start();
    loop.exec();
    // After the loop quits, wait() makes sure the thread has ended before result and failure are
    // read.
    worker->wait();
    window.hide();
    gRunning = false;
    if (!failure.isEmpty()) {
        MSG(QStringLiteral("Can not convert ADIF file!\r\n") + failure, kCaptionError,
            kMbIconError);
        // On an exception, result was never assigned and is still default-constructed.
        result.completed = false;
    }
    return result;
}

} // namespace

bool AdifConversionRunning()
{
    return gRunning;
}

std::optional<AdifConversionResult>
ConvertAdifFileWithProgress(const QString& fileName, TZkTable& table,
                            const CountryResolver& resolver, const AdifConversionSettings& settings)
{
    return convertWithProgress([&](const AdifProgress& progress) {
        return ConvertAdifFile(fileName, table, resolver, settings, progress);
    });
}

std::optional<AdifConversionResult>
ConvertAdifTextWithProgress(QByteArrayView text, TZkTable& table, const CountryResolver& resolver,
                            const AdifConversionSettings& settings)
{
    return convertWithProgress([&](const AdifProgress& progress) {
        return convertAdifText(text, table, resolver, settings, progress);
    });
}

} // namespace vq
