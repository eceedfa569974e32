// A text field with up and down buttons for fractional numbers within limits.
#pragma once

#include <QLineEdit>

class QToolButton;

namespace vq {

// The value is kept apart from the text: writing Value limits it and shows its display form
// (FloatSpinDisplayText); leaving the field reads the text back, and an invalid text shows
// "Not valid value! Value: " and gives 0. Equal MinValue and MaxValue mean no limits. The up and
// down arrow keys step the value like the buttons and are not passed on.
class TFloatSpinEditZk : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue NOTIFY valueChanged)

public:
    explicit TFloatSpinEditZk(QWidget* parent = nullptr);

    double Value() const { return FValue; }
    void setValue(double value);
    double MinValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }
    double Increment() const { return FIncrement; }
    void setIncrement(double value) { FIncrement = value; }
    int Decimal() const { return FDecimal; }
    void setDecimal(int decimals);
    QString DisplayFormat() const { return FDisplayFormat; }
    void setDisplayFormat(const QString& format) { FDisplayFormat = format; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void setEditorEnabled(bool enabled) { FEditorEnabled = enabled; }

    void UpClick();
    void DownClick();

signals:
    void valueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double limited(double value) const;
    bool acceptsCharacter(const QString& text) const;
    void readText();
    void showValue();
    void placeButtons();

    double FValue = 0;
    double FMinValue = 0;
    double FMaxValue = 0;
    double FIncrement = 1;
    int FDecimal = 2;
    QString FDisplayFormat;
    bool FEditorEnabled = true;
    QToolButton* mUpButton = nullptr;
    QToolButton* mDownButton = nullptr;
};

} // namespace vq
