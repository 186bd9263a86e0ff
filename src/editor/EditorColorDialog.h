#pragma once
// The "Editor color scheme" dialog: foreground and background lists, the
// read-only override box and a "Sample 123" preview in the editor font. On OK
// two equal colours (other than "Auto") are refused.
#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;

namespace quorvane {

class ColorChoiceComboBox;

struct ColorScheme {
    int foreground = -1;  // nForeColor
    int background = -1;  // nBackColor
    bool overrideReadOnly = false;  // bOverrideROColors
};

class EditorColorDialog : public QDialog {
    Q_OBJECT
public:
    EditorColorDialog(QWidget* parent, const ColorScheme& scheme, const QColor& systemText,
                       const QColor& systemBackground, const QFont& editorFont);

    ColorScheme Scheme() const { return scheme_; }
    ColorChoiceComboBox* ForegroundList() const { return foreground_; }
    ColorChoiceComboBox* BackgroundList() const { return background_; }
    QCheckBox* OverrideBox() const { return overrideBox_; }
    QLabel* Preview() const { return preview_; }

    void accept() override;

private:
    void UpdatePreview();

    ColorChoiceComboBox* foreground_;
    ColorChoiceComboBox* background_;
    QCheckBox* overrideBox_;
    QLabel* preview_;
    ColorScheme scheme_;
};

}  // namespace quorvane
