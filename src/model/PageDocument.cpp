// Page types and the reset of a page to its defaults.
#include "model/PageDocument.h"

namespace vq {

bool IsPageType(qint32 value)
{
    return value >= qint32(PageType::QslCard) && value <= qint32(PageType::Log);
}

void ResetPage(PageDocument& page, PageType type, const PageDefaults& defaults)
{
    PageDocument fresh;
    fresh.pageType = type;
    fresh.PageOrientation = page.PageOrientation;
    fresh.GridStep = page.GridStep;
    fresh.GridUnit = page.GridUnit;
    fresh.QSOCountOnQSL = type == PageType::Log ? 1 : defaults.QSOCountOnQSL;
    fresh.QSOCountOnPaper = defaults.QSOCountOnPaper;
    fresh.PointsBetweenQSO = defaults.PointsBetweenQSO;
    page = std::move(fresh);
}

} // namespace vq
