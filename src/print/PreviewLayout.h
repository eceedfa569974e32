// The preview window's arithmetic: the zoom list, the page panels' layout, page buttons and labels.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vq {

// Indexes of the zoom list.
inline constexpr int kZoomFitToPage = 0;
inline constexpr int kZoomFitToWidth = 1;
inline constexpr int kZoomCustom = 2;
inline constexpr int kZoom100 = 6;
inline constexpr int kZoomLast = 11;

// The zoom list's texts in list order: "Fit To Page", "Fit To Width", "Custom", "25%" ... "400%".
const QStringList& PreviewZoomTexts();

// Screen pixels between a page panel and the container's edge or the other panel.
inline constexpr int kPreviewPanelGap = 20;

// What the layout reads: the zoom list's choice, the zoom in use, the scroll box's client area
// and the page's size in page pixels.
struct PreviewLayoutInput
{
    int zoomIndex = kZoom100; // -1: nothing chosen (taken as 100%)
    double zoom = 1;
    QSize client;
    QSize page;
    bool twoPages = false;
};

// Where the page panels go inside the dark container.
struct PreviewLayout
{
    int zoomIndex = kZoom100;
    double zoom = 1;       // screen pixels per page pixel
    bool twoPages = false; // a zoom other than "Fit To Page" returns to one page
    QSize panel;           // each page panel's size
    QPoint first;          // top-left of the first panel
    QPoint second;         // and of the second, shown only with twoPages
    QSize container;
};

// The zoom a list entry gives. "Fit To Page" fits the height only, "Fit To Width" the width;
// "Custom" keeps `current`. A page without size, or a client too small to hold it, keeps
// `current` instead of giving a zoom of 0, below 0 or infinity.
double ZoomForIndex(int zoomIndex, double current, QSize client, QSize page);

// Lays out the page panels for the scroll box's client area.
PreviewLayout LayoutPreview(const PreviewLayoutInput& input);

// The zoom tool: a left click steps to the next entry, a right click to the one before, held
// within the list.
int SteppedZoomIndex(int zoomIndex, bool zoomIn);

// "Page %d of %d" for the zero-based current page.
QString PageLabelText(int curPage, int pages);
// The zoom as a whole percentage with the locale's thousands separators, then "%".
QString ZoomLabelText(double zoom);

// Which page buttons are enabled.
struct PageButtons
{
    bool next = false;  // "&Next", next and last
    bool prev = false;  // "Pre&v", previous and first
    bool goTo = false;  // "Go to Page by Page Number"
    bool print = false; // "&Print...": a document without pages starts no job
};
PageButtons PageButtonsFor(int curPage, int pages);

// Spacing of the preview's one-centimetre grid in screen pixels, at least 1.
int PreviewGridStep(int screenDpi, double zoom);

} // namespace vq
