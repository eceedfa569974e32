/*
 * Builds the about dialog in code: the application icon beside a column of labels (name, version,
 * platform, memory, two link labels), and a centred default OK button that accepts. Each label
 * carries an object name that findChild can look it up by.
 */
#include "AboutBox.h"

#include "LinkLabel.h"
#include "utils/SystemInfo.h"
#include "utils/Version.h"
#include "utils/WebLinks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vq {
namespace {

QLabel* namedLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* productNameLabel()
{
    QLabel* label = namedLabel(QStringLiteral("Velloquart"), "ProductName");
    QFont bigger = label->font();
    // 1.6 times the inherited point size; a 9 pt font becomes 14.4 pt.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.6);
    bigger.setBold(true);
    label->setFont(bigger);
    return label;
}

QLabel* iconLabel()
{
    auto* label = new QLabel;
    // The window icon drawn at 64 by 64, top-aligned so it stays level with the name instead of
    // centring on the whole column.
    label->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    label->setAlignment(Qt::AlignTop);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* texts = new QVBoxLayout;
    texts->addWidget(productNameLabel());
    texts->addWidget(namedLabel(QStringLiteral("Version ") + ProgramVersionText(), "VersionLabel"));
    texts->addSpacing(8);
    texts->addWidget(namedLabel(formatPlatformText(currentPlatformVersion()), "OSLabel"));
    texts->addWidget(namedLabel(memoryText(totalPhysicalMemoryKb()), "MemoryLabel"));
    texts->addSpacing(8);
    // A click on a link label passes its text to OpenURL or OpenMail, so the address shown is
    // exactly the address opened.
    auto* web = new LinkLabel(kProjectWebAddress, OpenURL);
    web->setObjectName(QStringLiteral("WebLinkLabel"));
    auto* mail = new LinkLabel(kProjectMailAddress, OpenMail);
    mail->setObjectName(QStringLiteral("MailLinkLabel"));
    texts->addWidget(web);
    texts->addWidget(mail);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel());
    // Stretch 1 gives any extra width to the text column, and the icon keeps its size.
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // SetFixedSize holds the dialog at its layout's size hint, so it fits the texts and cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vq
