// The QSO table's fields.
#include "qso/QsoTable.h"

#include "qso/ZkTable.h"

namespace vq {
namespace {

// Each entry's index is the field number the table gives it, because CreateQsoTable adds the names
// in array order and TZkFields::Add numbers a field by its list position. Entry i must therefore
// match the qsofield constant of the same value: for example, entry 116 must be "AREA" and entry
// 119 "DATETIMEQSO".
const char* const kFieldNames[qsofield::Count] = {
    "QSOCount", "CALL", "QSO_DATE", "TIME_ON", "TIME_OFF", "FREQ", "MODE", "RST_RCVD", "RST_SENT",
    "IOTA",
    // The further fields, each filled from the ADIF field of the same name.
    "BAND", "QSLStatus", "OPERATOR", "ADDRESS", "ADIF_VER", "AGE", "A_INDEX", "ANT_AZ", "ANT_EL",
    "ANT_PATH", "ARRL_SECT", "BAND_RX", "CHECK", "CLASS", "CNTY", "COMMENT", "CONT", "CONTACTED_OP",
    "CONTEST_ID", "CQZ", "CREDIT_SUBMITTED", "CREDIT_GRANTED", "DISTANCE", "DXCC", "EMAIL",
    "EQ_CALL", "EQSL_QSLRDATE", "EQSL_QSLSDATE", "EQSL_QSL_RCVD", "EQSL_QSL_SENT", "FORCE_INIT",
    "FREQ_RX", "GRIDSQUARE", "GUEST_OP", "IOTA_ISLAND_ID", "ITUZ", "K_INDEX", "LAT", "LON",
    "LOTW_QSLRDATE", "LOTW_QSLSDATE", "LOTW_QSL_RCVD", "LOTW_QSL_SENT", "MAX_BURSTS", "MS_SHOWER",
    "MY_ANTENNA", "MY_CITY", "MY_CNTY", "MY_COUNTRY", "MY_CQ_ZONE", "MY_GRIDSQUARE", "MY_IOTA",
    "MY_IOTA_ISLAND_ID", "MY_ITU_ZONE", "MY_LAT", "MY_LON", "MY_NAME", "MY_POSTAL_CODE", "MY_RIG",
    "MY_SIG", "MY_SIG_INFO", "MY_STATE", "MY_STREET", "MY_WFF", "NAME", "NOTES", "NR_BURSTS",
    "NR_PINGS", "OWNER_CALLSIGN", "PFX", "PRECEDENCE", "PROGRAMID", "PROGRAMVERSION", "PROP_MODE",
    "PUBLIC_KEY", "QSLMSG", "QSLRDATE", "QSLSDATE", "QSL_RCVD", "QSL_RCVD_VIA", "QSL_SENT",
    "QSL_SENT_VIA", "QSO_COMPLETE", "QSO_DATE_OFF", "QSO_RANDOM", "QTH", "RIG", "RX_PWR",
    "SAT_MODE", "SAT_NAME", "SFI", "SIG", "SIG_INFO", "SRX", "SRX_STRING", "STATE",
    "STATION_CALLSIGN", "STX", "STX_STRING", "SUBMODE", "SWL", "TEN_TEN", "TX_PWR", "VE_PROV",
    "WEB", "WFF", "AREA", "QSL_VIA", "COUNTRY", "DATETIMEQSO"};

struct FieldKind
{
    TZkFieldType type;
    std::uint16_t size;
};

// The CALL and AREA..COUNTRY test comes before the range tests. For example, TIME_ON (3) lies in
// QSO_DATE..IOTA and becomes a 5000-byte blob, QSL_VIA (117) becomes a 20-byte string, and
// BAND..WFF fall through to 5000-byte strings.
FieldKind fieldKind(int fieldNo)
{
    using namespace qsofield;
    if (fieldNo == QSOCount)
        return {TZkFieldType::vftInteger, 0};
    if (fieldNo == CALL || (fieldNo >= AREA && fieldNo <= COUNTRY))
        return {TZkFieldType::vftString, 20};
    if (fieldNo >= QSO_DATE && fieldNo <= IOTA)
        return {TZkFieldType::vftBlob, 5000};
    if (fieldNo == DATETIMEQSO)
        return {TZkFieldType::vftDateTime, 0};
    return {TZkFieldType::vftString, 5000};
}

} // namespace

// fieldNo must lie in 0..qsofield::Count-1, since it indexes the array directly.
const char* qsoFieldName(int fieldNo)
{
    return kFieldNames[fieldNo];
}

// The table must start empty, so that field numbers equal qsofield numbers. Activation has to come
// last because AddField refuses while the table is active.
void CreateQsoTable(TZkTable& table)
{
    for (int i = 0; i < qsofield::Count; ++i) {
        const FieldKind kind = fieldKind(i);
        table.Fields().AddField(QString::fromLatin1(kFieldNames[i]), kind.type, kind.size);
    }
    table.SetActive(true);
}

namespace {

// Open addressing over the upper-case names: a log has a dozen tags per QSO and a million QSOs,
// so the lookup is kept to a hash of a few bytes and one comparison.
class AdifNameTable
{
public:
    // Registers 116 names: CALL..LastFurther plus QSL_VIA. QSOCount, AREA, COUNTRY and DATETIMEQSO
    // never match an ADIF tag. With 116 names in 512 slots, empty slots always remain, so a probe
    // for an unknown name ends.
    AdifNameTable()
    {
        for (int i = qsofield::CALL; i <= qsofield::LastFurther; ++i)
            add(QByteArray(kFieldNames[i]).toUpper(), i);
        add("QSL_VIA", qsofield::QSL_VIA);
    }

    // No registered name reaches 32 bytes, so a longer name cannot match, and rejecting it keeps
    // the copy inside `upper`. Only ASCII a-z are upper-cased. Probing runs from the hash slot
    // until the name or an empty slot is found.
    int find(QByteArrayView name) const
    {
        if (name.size() > kMaxName)
            return -1;
        char upper[kMaxName];
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = name[i];
            upper[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        const QByteArrayView key(upper, name.size());
        for (std::uint32_t slot = hash(key);; slot = (slot + 1) % kSlots) {
            const Slot& s = mSlots[slot];
            if (s.field < 0)
                return -1;
            if (s.name == key)
                return s.field;
        }
    }

private:
    static constexpr qsizetype kMaxName = 32;
    static constexpr std::uint32_t kSlots = 512;
    struct Slot
    {
        QByteArray name;
        int field = -1;
    };

    // This is 32-bit FNV-1a (standard offset basis and prime), reduced to a slot number by modulo
    // 512.
    static std::uint32_t hash(QByteArrayView key)
    {
        std::uint32_t h = 2166136261u;
        for (char c : key)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h % kSlots;
    }
    // Linear probing to the first free slot. If a name were added twice, find would return the
    // copy stored first.
    void add(const QByteArray& name, int field)
    {
        std::uint32_t slot = hash(name);
        while (mSlots[slot].field >= 0)
            slot = (slot + 1) % kSlots;
        mSlots[slot] = {name, field};
    }

    Slot mSlots[kSlots];
};

} // namespace

// The static local is built once, on the first call; the language makes that initialisation
// thread-safe.
int qsoFieldForAdifName(QByteArrayView name)
{
    static const AdifNameTable table;
    return table.find(name);
}

} // namespace vq
