// The text editor, as "Setup obj" makes it for a rectangle (every control in use).
#include "../TranslatedWindows.h"
#include "designer/DesignerDocument.h"
#include "designer/ui/EditTextForm.h"

namespace {

// The editor over a document of its own holding one selected rectangle.
class EditorWindow : public QWidget
{
public:
    EditorWindow()
    {
        mDocument.editPage([](vq::PageDocument& page) {
            vq::TFigureObj square;
            square.FType = vq::TFigureType::ftSquare;
            page.figures = {square};
        });
        mDocument.setSelectedFigureObj(0);
        mForm = new vq::TEditTextForm(mDocument, this);
    }
    ~EditorWindow() override { delete mForm; }

private:
    vq::DesignerDocument mDocument;
    vq::TEditTextForm* mForm = nullptr;
};

const vq::test::RegisterTranslatedWindow kEditTextForm(QStringLiteral("TEditTextForm"),
                                                       [](vq::test::TranslatedWindowContext&) {
                                                           return std::make_unique<EditorWindow>();
                                                       });

} // namespace
