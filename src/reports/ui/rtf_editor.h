#pragma once

// The editor window in which generated printouts are shown, edited, previewed, saved and printed: one tab per
// document, each document the RTF lines a report wrote. The print dialog of the return fills it with one
// document per printed part and shows it, or prints all documents one after another on a timer; for the PDF
// batch three callbacks and a hold flag steer that run, and the documents' PDFs are made on worker threads
// all at once while the window's thread writes them one after another in their order.

#include "platform/rtf/rtf_document.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTextEdit;
class QThreadPool;
class QTimer;
class QToolBar;

namespace halvorin {

namespace rtf {
class RtfPaginaOpmaak;
}
struct TLettertypeKeuzes;

// One generated or opened document.
struct TRtfFileInfo {
    QTextEdit* Editor = nullptr;  // owned by the window
    std::string Prefix;
    std::string Name = "Vrije Tekst";
    bool ReadOnly = false;
    std::vector<std::string> Lines;  // the RTF text; reports write into it
    bool HeaderOnFirst = false;
    std::string FileName;
    std::string PageList;
    rtf::RtfDocument Model;  // the document as last read: page, tables and header
    std::shared_ptr<const rtf::RtfPaginaOpmaak> Opmaak;  // its page layout, for the page of the cursor
    std::string Map;         // the folder its dialogs start in
};

class TRTFEdit : public QDialog {
public:
    explicit TRTFEdit(QWidget* ouder = nullptr);
    ~TRTFEdit() override;

    TRtfFileInfo& AddDocument();
    void ClearDocuments();
    void LoadDocuments();
    int ShowDocuments();
    void PrintAll();
    bool IsPrinting() const;
    void SetPrintHold(bool vlag);
    bool IsHeld() const;

    std::function<void(const std::string& naam, bool& afdrukken)> OnBeforePrint;
    std::function<void()> OnAfterPrint;
    std::function<void()> OnPrintDone;
    bool PdfRoute = false;
    std::string StartFolder;

    // What the dialogs and the printer do; tests answer them. A chooser answers false when cancelled.
    std::function<bool(std::string& bestand)> KiesOpenBestand;
    std::function<bool(const std::string& titel, const std::string& voorstel, std::string& bestand)> KiesOpslaanBestand;
    // Prints the document's pages (0-based; empty: all) under the job title; false when printing failed.
    std::function<bool(const rtf::RtfDocument& doc, const std::vector<int>& paginas, const std::string& titel)> Drukker;
    std::function<int(QDialog& dlg)> ToonModaal;

    // The window's actions, also for tests.
    bool OpenBestand(const std::string& bestand);
    bool SaveDocument();
    bool CanOverwrite(const std::string& bestand);
    int PrintDocument(TRtfFileInfo& document);
    void SluitDocument();
    void StartPrinten();
    void UpdateDocumentState();
    // The program's printer to A4 portrait; there is no driver option for TrueType fonts here, so
    // SetTrueTypeOption answers -1 ("no such option").
    void ResetPrinterMode();
    int SetTrueTypeOption(int waarde);
    void KiesTab(int index);
    // The current document's RTF as the editor holds it now (edits included).
    std::vector<std::string> HuidigeRtf(const TRtfFileInfo& document) const;

    int CurrentPage = 0;
    bool Busy = false;
    bool Loaded = false;
    std::vector<std::unique_ptr<TRtfFileInfo>>& Documents() { return documenten_; }
    QTabBar* Tabs() const { return tabs_; }
    QCheckBox* AlleenLezen() const { return alleenLezen_; }
    QToolBar* FormatBalk() const { return formatBalk_; }
    QToolBar* Knoppen() const { return knoppen_; }
    const TLettertypeKeuzes& Keuzes() const { return *keuzes_; }
    // The tool bar's find and replace dialogs on the current document.
    void Zoek(bool vervangen);
    QStatusBar* StatusBalk() const { return status_; }
    QTimer* MultyDocPrint1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreateEditor(TRtfFileInfo& document);
    void LaadInEditor(TRtfFileInfo& document);
    void WerkStatusBij();
    void PrintTik();
    void AlsBezig(const std::function<void()>& werk);
    // Prints the next document of the run; with wachten a PDF that is still being made is waited for, without it
    // the run waits for it in the event loop.
    void PrintVolgende(bool wachten);
    void FinishPrinting();
    // The PDF run's documents, made on the worker threads.
    struct PdfWerk;
    void StartPdfWerk();
    void StopPdfWerk();
    bool PrintPdfDocument(TRtfFileInfo& document, bool wachten);
    TRtfFileInfo* Huidig() const;
    // Set when a document of a run could not be printed on the printer.
    bool drukMislukt_ = false;
    int Vraag(const std::string& tekst, bool metAnnuleren);

    std::vector<std::unique_ptr<TRtfFileInfo>> documenten_;
    QToolBar* knoppen_ = nullptr;
    QToolBar* formatBalk_ = nullptr;
    QCheckBox* alleenLezen_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStatusBar* status_ = nullptr;
    QWidget* liniaal_ = nullptr;
    std::vector<QLabel*> panelen_;
    std::unique_ptr<TLettertypeKeuzes> keuzes_;
    bool printHold_ = false;
    int volgende_ = 0;
    std::shared_ptr<PdfWerk> pdfWerk_;
    std::unique_ptr<QThreadPool> draden_;  // last: its end waits for the work that still reports to this window
};

// The print-range dialog ("Afdrukken"): the current document, its current page or a page list.
class TRTFPrintDlg : public QDialog {
public:
    explicit TRTFPrintDlg(TRTFEdit& eigenaar);
    // 2 current document, 3 current page, 4 page list.
    int PrintMode() const;
    void ZetPrintMode(int mode);

    QLabel* lblDocument = nullptr;
    QRadioButton* rbGeheel = nullptr;
    QRadioButton* rbPagina = nullptr;
    QRadioButton* rbSelectie = nullptr;
    QLineEdit* edPaginas = nullptr;
    QLabel* lblVoorbeeld = nullptr;

private:
    void ZetVeld();
};

} // namespace halvorin
