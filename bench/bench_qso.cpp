// Throughput of the QSO data paths: tokenising, whole conversion, country data loading, lookups.
// Logs are made by ../shared/tools/gen_adif.py into $VQ_BENCH_DATA (default /tmp/velloquart-bench)
// on first use.
#include "qso/AdifReader.h"
#include "qso/AdifTokenizer.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/Messages.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Answers every message with OK, so conversion and loading never wait on a question during a run.
class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

QString benchFolder()
{
    // Takes the folder from VQ_BENCH_DATA when that variable is set, and the fixed default
    // otherwise. mkpath creates the folder so the generator has somewhere to write.
    const QString folder = qEnvironmentVariableIsSet("VQ_BENCH_DATA")
                               ? qEnvironmentVariable("VQ_BENCH_DATA")
                               : QStringLiteral("/tmp/velloquart-bench");
    QDir().mkpath(folder);
    return folder;
}

// A generated log of n QSOs (seed 42), made once.
QString logFile(int qsos)
{
    const QString name = benchFolder() + QStringLiteral("/log%1.adi").arg(qsos);
    // A log is generated only when its file is missing and then stays on disk, so later runs reuse
    // it. A failing generator gives an empty name, and readLog then returns no bytes.
    if (!QFile::exists(name)) {
        const QString command = QStringLiteral("python3 '%1/tools/gen_adif.py' %2 42 '%3'")
                                    .arg(QStringLiteral(VQ_SHARED_DIR))
                                    .arg(qsos)
                                    .arg(name);
        if (std::system(qPrintable(command)) != 0)
            return {};
    }
    return name;
}

QByteArray readLog(int qsos)
{
    QFile file(logFile(qsos));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool loadCountryData(vq::CountryResolver& resolver)
{
    const QString folder = QStringLiteral(VQ_RUNTIME_DIR "/CountryData/");
    // Loads cty.dat first, then the district file, then the user overrides. The && stops at the
    // first file that fails, and the call reports false.
    return resolver.LoadCountryFile(folder + "cty.dat", 0) &&
           resolver.LoadCountryFile(folder + "country_district.dat", vq::kCountryFileDistrict) &&
           resolver.LoadCountryFile(folder + "country_user.dat", vq::kCountryFileOverrides);
}

void BM_Tokenise(benchmark::State& state)
{
    const QByteArray text = readLog(int(state.range(0)));
    // The tokenizer is made inside the loop so each pass reads the whole text from the start.
    // Counting EndOfRecord tokens gives the loop a result that must be kept.
    for (auto _ : state) {
        vq::AdifTokenizer tokenizer(text);
        vq::AdifToken token;
        int records = 0;
        while (tokenizer.next(token))
            records += token.kind == vq::AdifToken::EndOfRecord;
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Tokenise)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Read, format, resolve on the shipped country data, 3 QSOs per card, sort option 0.
void BM_Convert(benchmark::State& state)
{
    // The sink is static so it outlives the benchmark, since the global sink pointer still refers
    // to it after the function returns.
    static SilentSink sink;
    vq::setMessageSink(&sink);
    const int qsos = int(state.range(0));
    const QString name = logFile(qsos);
    vq::CountryResolver resolver;
    if (!loadCountryData(resolver)) {
        state.SkipWithError("no country data");
        return;
    }
    vq::TZkTable table;
    vq::CreateQsoTable(table);
    vq::AdifConversionSettings settings;
    settings.qsoCountOnQsl = 3;
    settings.sortOption = 0;
    // A fixed day keeps the results independent of the date the benchmark runs on.
    settings.today = 46000;
    settings.regionFile = QStringLiteral(VQ_RUNTIME_DIR "/oblast.dat");
    int cards = 0;
    for (auto _ : state) {
        const vq::AdifConversionResult result =
            vq::ConvertAdifFile(name, table, resolver, settings);
        // A QSO count below the log's size means the conversion stopped early. The table is filled
        // again on every iteration, and cards keeps the last count.
        if (result.qsoCount != qsos)
            state.SkipWithError("conversion stopped");
        cards = table.RecordCount();
    }
    state.SetItemsProcessed(state.iterations() * qsos);
    state.counters["cards"] = cards;
}
BENCHMARK(BM_Convert)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

void BM_LoadCountryData(benchmark::State& state)
{
    static SilentSink sink;
    vq::setMessageSink(&sink);
    for (auto _ : state) {
        // A fresh resolver on each pass times a complete load rather than an addition to data
        // already held.
        vq::CountryResolver resolver;
        if (!loadCountryData(resolver))
            state.SkipWithError("no country data");
        benchmark::DoNotOptimize(resolver.prefixes().size());
    }
}
BENCHMARK(BM_LoadCountryData)->Unit(benchmark::kMillisecond);

// The calls of a generated log (portable forms and repeats included) looked up in turn.
void BM_FindCountry(benchmark::State& state)
{
    vq::CountryResolver resolver;
    if (!loadCountryData(resolver)) {
        state.SkipWithError("no country data");
        return;
    }
    // Collects the calls once, outside the timing, from the 100000-QSO log and upper-cases them.
    // The loop then looks them up in turn, wrapping back to the first.
    const QByteArray text = readLog(100000);
    std::vector<QString> calls;
    vq::AdifTokenizer tokenizer(text);
    vq::AdifToken token;
    while (tokenizer.next(token))
        if (token.kind == vq::AdifToken::Field && vq::adifNameIs(token.name, "CALL"))
            calls.push_back(QString::fromLatin1(token.value).toUpper());
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.FindCountry(calls[next], 46000));
        next = (next + 1) % calls.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindCountry);

} // namespace

BENCHMARK_MAIN();
