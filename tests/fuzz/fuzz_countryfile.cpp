// Fuzz target: loading a country data file, then looking calls up in what was loaded.
#include "qso/CountryResolver.h"
#include "utils/Messages.h"

#include <cstddef>
#include <cstdint>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

const char* const kCalls[] = {"DL1ABC", "UA1ABC/P",  "W1ABC/4", "DL/UA1ABC", "KG4AB",
                              "K",      "UA9ABC/MM", "3DA0XX",  "RA3AA",     "VP2V/K1ABC"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentSink sink;
    vq::setMessageSink(&sink);
    if (size < 1)
        return 0;
    // The first byte picks the file kind; the file is loaded twice, as a later file re-maps
    // entries of an earlier one.
    const int flags = data[0] & (vq::kCountryFileOverrides | vq::kCountryFileDistrict);
    const QByteArrayView text(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    vq::CountryResolver resolver;
    resolver.loadCountryText(text, QStringLiteral("/nonexistent/cty.dat"), flags);
    resolver.loadCountryText(text, QStringLiteral("/nonexistent/country_user.dat"),
                             vq::kCountryFileOverrides);
    for (const char* call : kCalls)
        (void)resolver.FindCountry(QString::fromLatin1(call), 46000);
    return 0;
}
