#pragma once

// "Afdrukvoorbeeld": one page at a time of a report that the line renderer draws straight into the preview's
// image (no collected lines), with paging, zoom and printing of the page or the whole document. A subclass
// supplies the report in ToonPagina (it runs its print job on screen output and then calls the base, which
// sets the page controls). The page number, zoom and output kind belong to the renderer and outlive the
// preview.

#include "forms/dialog_forms.h"

#include <QImage>

#include <string>

class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

namespace halvorin {

class TfrmSchermAf : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TfrmSchermAf(QWidget* eigenaar = nullptr);
    ~TfrmSchermAf() override;

    // Whether pages can be produced after the last or before the first one.
    virtual bool MeerNa() { return false; }
    virtual bool MeerVoor() { return false; }
    virtual void LaadVolgende() {}
    virtual void LaadVorige() {}
    // Renders the current page; the base only brings the page controls and the image up to date.
    virtual void ToonPagina();
    // Prints the whole document; the base does what ToonPagina does.
    virtual void DrukDocument() { ToonPagina(); }

    void VolgendePagina();
    void VorigePagina();
    // 0 back to 100 %, 1 larger (x 1,1111), -1 smaller (x 0,9).
    void Zoom(int richting);
    // Output on the printer: the page render (Printen1) or the whole document (Printen2).
    void Afdrukken(bool heelDocument);
    // The whole document as a PDF file that the user names (btnPdf), as the list previews save theirs.
    void SlaOpAlsPdf();
    // Fits the window to the page within the desktop's work area.
    void PasAanPagina();

    QWidget* pOnder = nullptr;
    QWidget* pBladeren = nullptr;
    QLabel* LHuidigNum = nullptr;
    QLabel* LLaatsteNum = nullptr;
    QToolButton* Printen1 = nullptr;
    QToolButton* Printen2 = nullptr;
    QToolButton* btnPdf = nullptr;
    QToolButton* ButPrnAnnuleer = nullptr;
    // The name that the PDF save proposes (in the user's documents folder).
    std::string PdfNaam = "Afdruk";
    QToolButton* spbVerkleinen = nullptr;
    QToolButton* spbVergroten = nullptr;
    QToolButton* spbSchaal100 = nullptr;
    QToolButton* spbVorige = nullptr;
    QToolButton* spbVolgende = nullptr;
    QScrollArea* Scroller() const { return scroll_; }
    QWidget* pBackGround = nullptr;
    QLabel* pImage = nullptr;

protected:
    // The PDF file's name, the user's choice in the save dialog with a proposal in his documents folder; false
    // when he cancels.
    virtual bool KiesPdfBestand(std::string& bestand);
    void showEvent(QShowEvent* gebeurtenis) override;
    bool ToetsVooraf(QKeyEvent* toets) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void Wiel(int delta);

    QImage imVoorbeeld;

private:
    QScrollArea* scroll_ = nullptr;
    bool gepast_ = false;
};

} // namespace halvorin
