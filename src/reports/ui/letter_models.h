#pragma once

// The cover-letter models: "Aanbiedingsbrieven" picks one of the three models "xqBrief1.rtf" ...
// "xqBrief3.rtf" of the letters folder (only those that exist), and "Eigen bijlage" edits a model or
// another letter file: an RTF file in the word-processor page, any other file as plain text. The
// placeholders of the cover letters are typed into the models as plain text. Models are written beside the
// old file and renamed over it, so a failed save leaves the model as it was.

#include "forms/dialog_forms.h"
#include "platform/rtf/rtf_document.h"

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace halvorin {

class TBrievenEditor : public THlvDlgForm {
public:
    explicit TBrievenEditor(QWidget* eigenaar = nullptr);

    std::string FileName;
    std::string Folder;

    void Setup(const std::string& folder, const std::string& fileName);
    // Writes the edited file; false (with the message shown) when it could not be written.
    bool Save();
    // "Openen": the chosen file becomes the file edited.
    void Openen();
    void Afdruk();
    // Whether the page in use holds changes that are not saved.
    bool Gewijzigd() const;

    // The open dialog ("Openen Brief"); tests answer it. False when cancelled.
    std::function<bool(const std::string& folder, const std::string& filter, std::string& bestand)> KiesOpenBestand;

    QTabWidget* Paginas = nullptr;
    QTextEdit* Editor = nullptr;
    QPlainTextEdit* Memo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool IsRtf() const;
    void Laad();
    rtf::RtfDocument model_;
};

class TBriefDlg : public THlvDlgForm {
public:
    explicit TBriefDlg(QWidget* eigenaar = nullptr);

    std::string LettersFolder;
    std::string ModelFile[3];

    // The main form's letters folder, read each time the dialog is shown.
    std::function<std::string()> LettersFolderBron;
    // Runs the editor of a model modally; tests look at it instead.
    std::function<void(TBrievenEditor& editor)> ToonEditor;

    void BewerkModel(int n);

    QLabel* Label[3] = {};
    QPushButton* Knop[3] = {};

protected:
    void showEvent(QShowEvent* e) override;
};

// The maker for the main form's dialog start: "Aanbiedingsbrieven" over the letters folder that map gives.
THlvDlgForm* MaakBriefDlg(QWidget* eigenaar, std::function<std::string()> map);

} // namespace halvorin
