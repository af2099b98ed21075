#pragma once

// What the program's two RTF editing windows share: the formatting buttons on a QTextEdit, the ruler, the
// print preview and printing a document model on the program's printer.

#include "platform/rtf/rtf_document.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QTextCharFormat;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace halvorin {

// The formatting buttons (bold, italic, underline, the four alignments, zoom) acting on the editor that
// `editor` gives at the moment of the click (none: nothing happens).
void VoegOpmaakKnoppenToe(QToolBar& balk, const std::function<QTextEdit*()>& editor);

// The font, size and colour choices of the formatting bar, acting on the editor that `editor` gives at the
// moment of the choice: font ("Lettertype"), size in points ("Punten"), font colour ("Letterkleuren"),
// character background ("Achtergrondkleuren") and the background of whole paragraphs ("Paragraaf markeren").
// Toon shows the format at the cursor.
struct TLettertypeKeuzes {
    QFontComboBox* Lettertype = nullptr;
    QComboBox* Punten = nullptr;
    QToolButton* Letterkleur = nullptr;
    QToolButton* Achtergrond = nullptr;
    QToolButton* Paragraaf = nullptr;
    void Toon(const QTextCharFormat& opmaak) const;
};
TLettertypeKeuzes VoegLettertypeKeuzesToe(QToolBar& balk, const std::function<QTextEdit*()>& editor);

// Find ("Zoeken") and replace ("Vervangen") in an editor's text. The replace part is there only for the replace
// dialog and does nothing in a read-only editor.
class TZoekVervangDlg final : public QDialog {
public:
    TZoekVervangDlg(QWidget* ouder, QTextEdit& editor, bool vervangen);

    // Selects the next occurrence from the cursor on (from the start when none follows); false when the text
    // holds none, with the message.
    bool ZoekVolgende();
    // Replaces the selected occurrence and selects the next one.
    void Vervang();
    // Replaces every occurrence; the number replaced.
    int VervangAlles();

    QLineEdit* edZoek = nullptr;
    QLineEdit* edVervang = nullptr;
    QCheckBox* cbHoofdletters = nullptr;
    QPushButton* btVolgende = nullptr;
    QPushButton* btVervang = nullptr;
    QPushButton* btAlles = nullptr;

private:
    bool Gevonden() const;
    QTextEdit& editor_;
};

// The ruler: the page's text width in centimetres and the current paragraph's tab stops (display only).
class TRtfLiniaal final : public QWidget {
public:
    explicit TRtfLiniaal(QWidget* ouder);
    // The editor whose paragraph it shows and the page's text width in pixels.
    void Zet(QTextEdit* editor, const rtf::RtfPagina& papier);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTextEdit* editor_ = nullptr;
    double breedte_ = 600;
};

// The print preview of a document model, shown through toon (the dialog's exec, or a test's answer).
void ToonRtfVoorbeeld(QWidget* ouder, const rtf::RtfDocument& model, const QString& titel,
                      const std::function<int(QDialog&)>& toon);

// Prints the pages (0-based; empty: all) of the model on the program's printer under the job title; false
// with the reason in fout when printing failed.
bool DrukRtfModel(const rtf::RtfDocument& model, const std::vector<int>& paginas, const std::string& titel,
                  std::string& fout);

} // namespace halvorin
