#pragma once

// The screen preview of line reports ("Afdrukvoorbeeld op het scherm"): the report is first collected by the
// line engine (a subclass writes it in VulAfdruk), then shown page by page with zoom, and the current document
// is printed or saved as a PDF file.

#include "forms/dialog_forms.h"

#include <QImage>

#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QWidget;

namespace halvorin {

// The file that the PDF save dialog proposes for a document name: a bare name in the user's documents folder
// (made harmless as a file name), a full path as it is.
std::string PdfBestandVoorstel(const std::string& bestand);
// The PDF file the user names in the save dialog over `ouder`, which proposes PdfBestandVoorstel(bestand); false
// when he cancels.
bool VraagPdfBestand(QWidget* ouder, std::string& bestand);

class TfrmSchermPrtStrList : public THlvDlgForm {
public:
    explicit TfrmSchermPrtStrList(QWidget* eigenaar = nullptr);
    ~TfrmSchermPrtStrList() override;

    // Producers: write the report into the collection (Verzamelen, NieuweVerzameling, OutputSoort 0, Weergave,
    // then a print job).
    virtual void VulAfdruk() {}

    int Weergave = 0; // 2: every page in the small font, 8: landscape
    // Set by a producer whose report was stopped by the user or failed (it has said so): the preview shows
    // nothing of what was collected and closes, so that no part of a report is printed or saved as if whole.
    bool Gestopt = false;
    int DocumentNummer = 1;
    bool EenDocument = true;
    int LaatstePagina = 0;

    // The steps of showing: false when there was nothing to show or the producer stopped (the form then closes).
    bool Start();
    void ToonPagina(int pagina);
    void VorigePagina();
    void VolgendePagina();
    void VorigDocument();
    void VolgendDocument();
    // 0 original size, 1 larger, -1 smaller.
    void Schalen(int richting);
    // Prints (kind 2) or saves as PDF (kind 5) every page of the current document, its progress on the bar;
    // Stop ends it ("Afdrukken gestopt door gebruiker"), and a PDF that was stopped is not written.
    void Afdrukken(int soort);

    QPushButton* btnPrinten = nullptr;
    QPushButton* btnPdf = nullptr;
    QPushButton* spbVorigePag = nullptr;
    QPushButton* spbVolgendePag = nullptr;
    QPushButton* spbVorigFormulier = nullptr;
    QPushButton* spbVolgendFormulier = nullptr;
    // The progress of Afdrukken and its Stop, shown while the pages go out.
    QProgressBar* pbVoortgang = nullptr;
    QPushButton* btnStop = nullptr;
    QScrollArea* Scroller() const { return scroll_; }

protected:
    // The PDF file of the current document (the save dialog); false when cancelled.
    virtual bool KiesPdfBestand(std::string& bestand);
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void TekenPagina(int pagina);
    void WerkNavigatieBij();
    int DocumentVan(int pagina) const;
    void Wiel(int delta);

    QImage beeld_;
    QLabel* afbeelding_ = nullptr;
    QWidget* achtergrond_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel *lHuidigNum_ = nullptr, *lLaatsteNum_ = nullptr, *lHuidigBil_ = nullptr, *lLaatsteBil_ = nullptr;
    QWidget* documentDeel_ = nullptr;
    std::vector<QLabel*> documentKoppen_;
    bool gestart_ = false;
};

} // namespace halvorin
