#pragma once

// The two dialogs that show warnings as a check list with an image per line.
//
// TBapiMagDlg ("Waarschuwing") shows the return checker's warnings. From the warnings button it only lists;
// in the send-file flow it is the last step before the send file is placed: it lets the user look at the
// XBRL instance and, on "Doorgaan", composes the sending report into the flow's stream (a PDF when that
// format is chosen, else the RTF lines).
//
// TdlgWaarschuwingen ("Waarschuwingen") shows the main window's list of note warnings, those of the current
// page first; its buttons follow the list's mode.

#include "forms/dialog_forms.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStatusBar;

namespace halvorin {

class THlvCheckList;
class TMemoryStream;
class TWarningList;

// The eleven hint texts of the warning images (index 0 empty).
std::vector<std::string> WaarschuwingHints();

// A warning as the checker hands it over: its text and its code (severity x 10000 + page code).
struct TBapiWaarschuwing {
    std::string Tekst;
    std::int32_t Code = 0;
};

class TBapiMagDlg : public QDialog {
public:
    explicit TBapiMagDlg(QWidget* ouder = nullptr);
    ~TBapiMagDlg() override;

    // Shows the warnings modally: 0 to go on (only after "Doorgaan"), 1 not. paginaCode is the page code of
    // a clicked warning, -1000 when none. With a report stream, "Doorgaan" composes the sending report into it.
    int Execute(bool xbrl, TMemoryStream* verslag, bool engels, int& paginaCode, bool verzenden, std::uint8_t niveau,
                const std::vector<TBapiWaarschuwing>& waarschuwingen, const std::vector<std::string>* xbrlTekst);

    void bbKeepSendingClick();
    void bClose1Click();
    void bbAfdrukClick();
    void sbXMLViewerClick();
    void HyperLink(int waarde);

    // Modal showing; tests replace it (the dialog is filled when it runs).
    std::function<int(TBapiMagDlg&)> ToonModaal;
    // Printing the check list's lines; by default the program's text printing.
    std::function<bool(const std::vector<std::string>&)> Afdrukken;
    // The XML viewer of "Inhoud XBRL"; by default the report engine's viewer, shown modally.
    std::function<void(const std::vector<std::string>& regels, bool xbrl)> ToonXml;

    THlvCheckList* HlvCheckList1 = nullptr;
    QPushButton* sbXMLViewer = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* bbKeepSending = nullptr;
    QPushButton* bbAfdruk = nullptr;
    QPushButton* bbHelp = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void MaakVerslagInStroom();

    bool xbrl_ = false;
    TMemoryStream* verslag_ = nullptr;
    bool engels_ = false;
    const std::vector<std::string>* xbrlTekst_ = nullptr;
    int resultaat_ = 1;
    int paginaCode_ = -1000;
    bool doorgaan_ = false;
};

// Runs TBapiMagDlg on the warnings with the report parameters of the open return.
int ToonBapiMagDlg(QWidget* ouder, bool xbrl, TMemoryStream* verslag, bool engels, int& paginaCode, bool verzenden,
                   std::uint8_t niveau, const std::vector<TBapiWaarschuwing>& waarschuwingen,
                   const std::vector<std::string>* xbrlTekst);

class TdlgWaarschuwingen : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgWaarschuwingen(QWidget* eigenaar = nullptr);
    ~TdlgWaarschuwingen() override;

    // The parameter is the TWarningList to show.
    void Initialiseer(void* parameter) override;
    void HyperLink(int waarde, const std::string& link);
    void sbPrintClick();
    // As high as the list needs, within the minimum height and the work area, centred vertically.
    void PasHoogteAan();

    // What the dialog asks of the main window; by default its owner's main window.
    std::function<int()> HuidigePaginaCode;
    std::function<void(int)> GaNaarPagina;
    std::function<void(const std::string&)> GaNaarTocNaam;
    std::function<bool(const std::vector<std::string>&)> Afdrukken;

    THlvCheckList* HlvCheckList1 = nullptr;
    QPushButton* sbPrint = nullptr;
    QPushButton* bbTerug = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TWarningList* lijst_ = nullptr;
    bool aanpassen_ = false;
};

} // namespace halvorin
