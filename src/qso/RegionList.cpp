// The region list of oblast.dat.
#include "qso/RegionList.h"

#include "utils/CodePage.h"
#include "utils/FileIo.h"

#include <QFileInfo>

namespace vq {

// Clearing first means a missing file leaves the list empty rather than keeping an earlier load.
bool RegionList::load(const QString& fileName)
{
    mCodes.clear();
    if (!QFileInfo(fileName).isFile())
        return false;
    loadText(ReadFileToBytes(fileName));
    return true;
}

void RegionList::loadText(QByteArrayView text)
{
    // loadText does not clear, so it adds to what is already there. Lines without '=' are skipped.
    // The value is every byte after the first '=', so it may itself contain '='. For a name
    // already present, the earlier line keeps its code.
    for (QByteArrayView line : QByteArray::fromRawData(text.data(), text.size()).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString name = fromCodePage(line.first(equals)).toUpper();
        if (!mCodes.contains(name))
            mCodes.insert(name, line.sliced(equals + 1).toByteArray());
    }
}

bool RegionList::find(QByteArrayView name, QByteArray& code) const
{
    const auto it = mCodes.constFind(fromCodePage(name).toUpper());
    if (it == mCodes.constEnd())
        return false;
    code = *it;
    return true;
}

} // namespace vq
