// The about box: program name and version, the platform, the memory, and the project's links.
#pragma once

#include <QDialog>

namespace vq {

// The project's web address and mail address shown as links.
inline const QString kProjectWebAddress = QStringLiteral("https://velloquart.example.org/");
inline const QString kProjectMailAddress = QStringLiteral("velloquart@example.org");

// Modal, made for one use, never translated. OK closes it.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace vq
