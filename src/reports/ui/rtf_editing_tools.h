#pragma once

// What the program's two RTF editing windows share: the formatting buttons on a QTextEdit, the ruler, the
// print preview and printing a document model on the program's printer.

#include "platform/rtf/rtf_document.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QTextEdit;
class QToolBar;

namespace halvorin {

// The formatting buttons (bold, italic, underline, the four alignments, zoom) acting on the editor that
// `editor` gives at the moment of the click (none: nothing happens).
void VoegOpmaakKnoppenToe(QToolBar& balk, const std::function<QTextEdit*()>& editor);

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
