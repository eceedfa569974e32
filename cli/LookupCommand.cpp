// velloquart-cli lookup CALL...: the call analysis and country of call signs, as JSON.
#include "CliCommand.h"
#include "CliSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace vq::cli {
namespace {

QJsonObject callDataJson(const TCallData& data)
{
    // A null DigitAfterFlash is passed as a null QString rather than as a one-character string
    // holding the zero character.
    return {{QStringLiteral("Valid"), data.Valid},
            {QStringLiteral("ValidForDXCC"), data.ValidForDXCC},
            {QStringLiteral("HomeCall"), data.HomeCall},
            {QStringLiteral("FlashCall"), data.FlashCall},
            {QStringLiteral("DigitAfterFlash"),
             data.DigitAfterFlash.isNull() ? QString() : QString(data.DigitAfterFlash)}};
}

QJsonObject countryDataJson(const TCountryData& data)
{
    // The JSON keys repeat the TCountryData member names exactly as they stand, so the output
    // follows the struct one to one.
    return {{QStringLiteral("MainPref"), data.MainPref},
            {QStringLiteral("P150C"), data.P150C},
            {QStringLiteral("Prefix"), data.Prefix},
            {QStringLiteral("HomeCall"), data.HomeCall},
            {QStringLiteral("Country"), data.Country},
            {QStringLiteral("County"), data.County},
            {QStringLiteral("Continent"), data.Continent},
            {QStringLiteral("WAZ"), data.WAZ},
            {QStringLiteral("ITU"), data.ITU},
            {QStringLiteral("Lon"), data.Lon},
            {QStringLiteral("Lat"), data.Lat},
            {QStringLiteral("UTC"), data.UTC},
            {QStringLiteral("WWLocator"), data.WWLocator},
            {QStringLiteral("FlagNumer"), data.FlagNumer},
            {QStringLiteral("ADIFCode"), data.ADIFCode},
            {QStringLiteral("IsDistrictPref"), data.IsDistrictPref},
            {QStringLiteral("State"), data.State},
            {QStringLiteral("BeginDate"), data.BeginDate},
            {QStringLiteral("EndDate"), data.EndDate}};
}

} // namespace

int runLookup(const QStringList& args, const GlobalOptions& options)
{
    // A missing call sign is a usage error, reported before any settings or country data are read.
    if (args.isEmpty()) {
        printError(QStringLiteral("lookup takes one or more call signs"));
        return kExitUsage;
    }
    CliSession session;
    // open keeps resolvesCalls at its default of true, so damaged country data stops the lookup
    // rather than giving countries that may be wrong.
    if (!session.open(options))
        return kExitInput;
    // The date is read once, so every call in one run is resolved against the same day, even
    // across midnight.
    const int today = CliSession::today();
    QJsonArray results;
    // The results follow the order of the arguments, and a call given twice gets two entries.
    for (const QString& call : args) {
        const CountryResolver& resolver = session.resolver();
        results.append(QJsonObject{
            {QStringLiteral("Call"), call},
            {QStringLiteral("CallData"), callDataJson(resolver.AnalyzeCall(call, today))},
            {QStringLiteral("CountryData"), countryDataJson(resolver.FindCountry(call, today))}});
    }
    // The whole array is built in memory and then written once, indented.
    std::fputs(QJsonDocument(results).toJson(QJsonDocument::Indented).constData(), stdout);
    return kExitOk;
}

} // namespace vq::cli
