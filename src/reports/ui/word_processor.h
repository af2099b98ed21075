#pragma once

// The word processor ("Tekstverwerker"): the documents of the program's RTF document list, one tab each,
// edited (texts and page headers), previewed, printed (a page, a document or all of them), opened, inserted
// and saved as RTF or PDF. The document viewer opens it read-only for a stored RTF document.
//
// Every document gets its own editor, owned by the window; when the window goes, every document's editor
// reference is cleared, so no document of the list points at a released control.

#include "platform/rtf/rtf_document.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTextEdit;
class QToolBar;

namespace halvorin {

class TRTFDocInfo;
class TRtfLiniaal;
class TWinRtf;

// What the save dialog is asked.
struct TOpslaanVraag {
    std::string Titel;
    std::string Map;
    std::string Naam;
    bool PdfMogelijk = false;   // the PDF type is offered
    bool PdfVoorgekozen = false;
};

class TRTFView : public QDialog {
public:
    explicit TRTFView(TWinRtf& lijst, QWidget* ouder = nullptr);
    ~TRTFView() override;

    std::string LastFolder;
    bool EditingHeader = false;
    bool ShowHidden = false;
    std::string PrintTitle;
    bool SaveAsPdf = false;

    // The dialogs; tests answer them. A chooser answers false when cancelled.
    std::function<bool(std::vector<std::string>& bestanden, bool& alleenLezen)> KiesOpenBestanden;
    std::function<bool(std::string& bestand)> KiesInvoegBestand;
    std::function<bool(const TOpslaanVraag& vraag, std::string& bestand, bool& pdf)> KiesOpslaanBestand;
    std::function<int(QDialog& dlg)> ToonModaal;
    // Prints pages (0-based; empty: all) of a document under the job title; false with the reason in fout.
    std::function<bool(const rtf::RtfDocument& model, const std::vector<int>& paginas, const std::string& titel,
                       std::string& fout)>
        Drukker;

    // The editor of a document, made and loaded first when it has none.
    QTextEdit* GetEditor(TRTFDocInfo* document);
    // The header editor while headers are edited, else the current document's editor.
    QTextEdit* GetActiveEditor() const;
    QTextEdit* ActiveEditor() const { return actief_; }
    TRTFDocInfo* HuidigDocument() const;

    // The window's commands.
    void Nieuw();
    void Openen();
    bool Opslaan(bool als);
    void BestandInvoegen();
    void SluitDocument();
    void Afdrukken();
    bool PrintDocument(TRTFDocInfo& document);
    void KoptekstenBewerken(bool aan);
    void VerborgenTekens();
    void Lettertype();
    void Zoeken();
    void Vervangen();
    void KiesTab(int index);
    void UpdateCaption(const TRTFDocInfo* document);

    QTabBar* Tabs() const { return tabs_; }
    QToolBar* FormatBalk() const { return formatBalk_; }
    QToolBar* EditBalk() const { return editBalk_; }
    QToolBar* ExtraBalk() const { return extraBalk_; }
    QAction* KopActie() const { return kopActie_; }
    QAction* VerborgenActie() const { return verborgenActie_; }
    QTextEdit* KopEditor() const { return kop_; }
    std::vector<QLabel*> StatusPanelen() const { return panelen_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QTextEdit* MaakEditor(TRTFDocInfo& document);
    TRTFDocInfo* DocumentVan(const QTextEdit* editor) const;
    int DocumentIndex(const TRTFDocInfo* document) const;
    void WerkStatusBij();
    // The document's model with the editor's text (and header) as they are now.
    rtf::RtfDocument HuidigModel(TRTFDocInfo& document);
    bool Bewaar(TRTFDocInfo& document, const std::string& rtfNaam, bool pdf);

    TWinRtf& lijst_;
    QTextEdit* actief_ = nullptr;
    QTextEdit* kop_ = nullptr;
    QToolBar* knoppen_ = nullptr;
    QToolBar* formatBalk_ = nullptr;
    QToolBar* editBalk_ = nullptr;
    QToolBar* extraBalk_ = nullptr;
    QAction* kopActie_ = nullptr;
    QAction* kopMenu_ = nullptr;
    QAction* verborgenActie_ = nullptr;
    QAction* verborgenMenu_ = nullptr;
    QAction* afdrukActie_ = nullptr;
    QAction* voorbeeldActie_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    QTabBar* tabs_ = nullptr;
    TRtfLiniaal* liniaal_ = nullptr;
    std::vector<QLabel*> panelen_;
    std::vector<TRTFDocInfo*> tabDocumenten_;  // the document of each tab
};

// "Afdrukken": what to print.
class TdlgAfdrukken : public QDialog {
public:
    explicit TdlgAfdrukken(QWidget* ouder = nullptr);
    // 0 the current page, 1 the document, 2 all documents.
    int Keuze() const;
    void ZetKeuze(int keuze);
    std::function<void()> PrinterInstellingen;

    QRadioButton* rbPagina = nullptr;
    QRadioButton* rbDocument = nullptr;
    QRadioButton* rbAlle = nullptr;
};

// Shows the documents of the program's list read-only in the word processor (nothing when none is left
// after the empty ones are dropped). Tests install how the window is shown.
void OpenDocumentEditor();
std::function<void(TRTFView& venster)>& TekstverwerkerToner();
// Where "Help" leads: the help topic's opener; without one "Geen hulp beschikbaar".
std::function<void(const std::string& onderwerp)>& TekstverwerkerHelp();

// At start-up: stored RTF documents are shown in the word processor.
void InstalleerTekstverwerker();

} // namespace halvorin
