// Loading the shipped country data as start-up does, and lookups in it: Russian calls are found
// through the district file, the others through cty.dat alone.
#include "qso/CountryResolver.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

// A fixed day, so date-bound entries resolve the same way on every run.
constexpr int kToday = 45366; // 2024-03-15

bool loadShippedData(vq::CountryResolver& resolver)
{
    const QString folder = QStringLiteral(VQ_RUNTIME_DIR "/CountryData/");
    // Uses the same three files in the same order as start-up; loading stops at the first file
    // that fails.
    return resolver.LoadCountryFile(folder + QStringLiteral("cty.dat"), 0) &&
           resolver.LoadCountryFile(folder + QStringLiteral("country_district.dat"),
                                    vq::kCountryFileDistrict) &&
           resolver.LoadCountryFile(folder + QStringLiteral("country_user.dat"),
                                    vq::kCountryFileOverrides);
}

void BM_LoadShippedCountryData(benchmark::State& state)
{
    for (auto _ : state) {
        // A new resolver on each pass, so every iteration times a full load; the country count
        // keeps the result in use.
        vq::CountryResolver resolver;
        if (!loadShippedData(resolver))
            state.SkipWithError("the shipped country data did not load");
        benchmark::DoNotOptimize(resolver.countries().size());
    }
}
BENCHMARK(BM_LoadShippedCountryData)->Unit(benchmark::kMillisecond);

void lookups(benchmark::State& state, const QStringList& calls)
{
    vq::CountryResolver resolver;
    if (!loadShippedData(resolver)) {
        state.SkipWithError("the shipped country data did not load");
        return;
    }
    // The data loads once before the loop, and each iteration looks up the whole list. Items
    // processed is therefore iterations times list size: 1000 iterations of 8 calls count as 8000.
    for (auto _ : state) {
        for (const QString& call : calls)
            benchmark::DoNotOptimize(resolver.FindCountry(call, kToday));
    }
    state.SetItemsProcessed(state.iterations() * calls.size());
}

void BM_LookupRussianCalls(benchmark::State& state)
{
    // Mixes plain calls with a portable /P form across several call areas.
    lookups(state, {QStringLiteral("UA3ABC"), QStringLiteral("RA9OAA"), QStringLiteral("RW1AB"),
                    QStringLiteral("UA0LAA/P"), QStringLiteral("R8PAB"), QStringLiteral("RN6LAA"),
                    QStringLiteral("UB4HAA"), QStringLiteral("RA2FA")});
}
BENCHMARK(BM_LookupRussianCalls);

void BM_LookupOtherCalls(benchmark::State& state)
{
    // Includes a portable suffix and a prefix before the slash, as well as plain home calls.
    lookups(state, {QStringLiteral("DL1ABC"), QStringLiteral("K1ABC/4"), QStringLiteral("JA1XYZ"),
                    QStringLiteral("9A2XY"), QStringLiteral("VK2ABC"), QStringLiteral("PY2AA"),
                    QStringLiteral("G4ABC"), QStringLiteral("EA8/DL1ABC")});
}
BENCHMARK(BM_LookupOtherCalls);

} // namespace

BENCHMARK_MAIN();
