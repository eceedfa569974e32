// The paper a template is designed on, asked of the printer so that pages print at true size.
#pragma once

#include <QPageLayout>
#include <QString>

namespace vq {

struct PageDocument;

// The template's own sheet as the page lies (landscape when it is wider than high), without
// margins: a standard paper when the page has a standard size (the printer is then asked for it
// by its name), else the page's size as a custom paper named after its form.
QPageLayout TemplatePageLayout(const PageDocument& page);

// Whether a sheet laid out as `layout` has the template page's size, as it lies, to within half
// a millimetre; only then does a page print at its true size.
bool HoldsTemplatePaper(const QPageLayout& layout, const PageDocument& page);

// "Paper A4, 210 x 297 mm is not the template's 140 x 90 mm: the page is stretched over the
// sheet." in the interface language, the sheets as they lie.
QString PaperDiffersText(const QPageLayout& layout, const PageDocument& page);

} // namespace vq
