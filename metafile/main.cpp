// The metafile player: reads one EMF or WMF metafile from standard input, draws it through its
// library and writes the picture or a refusal to standard output (see MetafileReply.h). It runs
// as a child of the program under limits on time and memory, so a library that crashes, hangs
// or allocates without end takes only this process down.
#include "MetafileRendering.h"

#include "model/MetafilePlayer.h"
#include "model/MetafileReply.h"
#include "utils/AddressSanitizer.h"

#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <csignal>
#include <cstring>
#include <new>
#include <vector>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

// The address sanitizer reserves far more address space than any limit allows; its own limit on
// resident memory stands in for the address-space limit. Other builds never call this.
extern "C" const char* __asan_default_options()
{
    return "hard_rss_limit_mb=1024";
}

namespace {

constexpr rlim_t kCpuSeconds = 2 * vq::kMetafileTimeLimitMs / 1000;

void setLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// Limits that hold even when the program that started the player is gone.
void limitResources()
{
    if (!vq::kAddressSanitizer)
        setLimit(RLIMIT_AS, rlim_t(vq::kMetafileMemoryLimit));
    setLimit(RLIMIT_CPU, kCpuSeconds);
    setLimit(RLIMIT_CORE, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::set_new_handler([] { _exit(vq::kMetafileOutOfMemory); });
}

// Test hook: VQ_METAFILE_TEST_FAULT stands in for a library that hangs, crashes or allocates
// without end.
void actOutTestFault()
{
    const QByteArray fault = qgetenv("VQ_METAFILE_TEST_FAULT");
    if (fault == "hang") {
        for (;;)
            QThread::sleep(1);
    } else if (fault == "crash") {
        std::raise(SIGSEGV);
    } else if (fault == "allocate") {
        std::vector<char*> blocks;
        for (;;) {
            constexpr size_t kBlock = 16 * 1024 * 1024;
            blocks.push_back(new char[kBlock]);
            std::memset(blocks.back(), 1, kBlock);
        }
    }
}

bool writeAll(const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    limitResources();
    // The player shows no window; texts still need the platform's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool emf = arguments.value(1) == vq::MetafileKindArgument(vq::MetafileKind::Emf);
    if (!emf && arguments.value(1) != vq::MetafileKindArgument(vq::MetafileKind::Wmf))
        return 2;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = input.readAll();
    actOutTestFault();
    QString reason;
    const QImage picture = emf ? vq::DrawEmf(bytes, reason) : vq::DrawWmf(bytes, reason);
    return writeAll(picture.isNull() ? vq::RefusalReply(reason) : vq::PictureReply(picture)) ? 0
                                                                                             : 1;
}
