/*
 * Searches the table of contents while the user types and goes to the entry chosen. An edit runs
 * Zoek at once and queues the result; Timer1Timer takes the newest one, fills the list and keeps
 * the entries in getoond_ in the same order, so that a row number leads to its entry. OKClick
 * writes that entry into the TZoekStatus of ZoekScherm, which reads it after the dialog closes.
 * The event handlers steer the focus, so that typing lands in the search field and Enter works
 * from the list.
 */
#include "shell/ui/search_dialog.h"

#include "forms/hlv_form.h"
#include "forms/form_messages.h"
#include "forms/main_window.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_messages.h"
#include "shell/keyword_index.h"
#include "shell/ui/main_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

// Fills regels and treffers in step, one line for each entry. True means that there was something
// to search for, not that it was found: words without a match give true and two empty lists, which
// later empties the list on screen.
bool Zoek(const std::vector<TTocRec*>& toc, const std::string& tekst, std::vector<std::string>& regels,
          std::vector<TTocRec*>& treffers)
{
    const std::vector<std::string> woorden = ZoekWoorden(tekst);
    if (woorden.empty())
        return false;
    regels.clear();
    treffers.clear();
    for (TTocRec* rec : toc) {
        if (!rec || !PastBijZoekWoorden(woorden, rec->Naam, rec->Tekst1, rec->Sleutel))
            continue;
        // The name serves when the display title is empty. Underscores become spaces for reading:
        // Box_1 is listed as Box 1.
        std::string regel = rec->Tekst1.empty() ? rec->Naam : rec->Tekst1;
        for (char& c : regel)
            if (c == '_')
                c = ' ';
        regels.push_back(regel);
        treffers.push_back(rec);
    }
    return true;
}

TdlgZoeken::TdlgZoeken(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgZoeken"));
    setWindowTitle(QStringLiteral("Zoeken"));
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(new QLabel(QStringLiteral("Zoek naar:"), this));
    SearchKey1 = new QLineEdit(this);
    SearchKey1->setObjectName(QStringLiteral("SearchKey1"));
    SearchKey1->setMinimumWidth(320);
    hoofd->addWidget(SearchKey1);
    HlvListBox1 = new QListWidget(this);
    HlvListBox1->setObjectName(QStringLiteral("HlvListBox1"));
    HlvListBox1->setMinimumHeight(220);
    hoofd->addWidget(HlvListBox1, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Annuleren"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    knoppen->addWidget(OKBtn);
    knoppen->addWidget(CancelBtn);
    hoofd->addLayout(knoppen);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    // textEdited is emitted for typing but not for setText, which is why Initialiseer calls
    // SearchKey1Change itself.
    connect(SearchKey1, &QLineEdit::textEdited, this, [this] { SearchKey1Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(HlvListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    SearchKey1->installEventFilter(this);
    HlvListBox1->installEventFilter(this);
}

TdlgZoeken::~TdlgZoeken() = default;

void TdlgZoeken::SetHelpContext()
{
    HelpContextString = "2022";
}

void TdlgZoeken::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    status_ = static_cast<TZoekStatus*>(parameter);
    OKBtn->setEnabled(false);
    wachtrij_.clear();
    getoond_.clear();
    HlvListBox1->clear();
    if (status_) {
        status_->Gekozen = nullptr;
        SearchKey1->setText(NaarQString(status_->LaatsteTekst));
        SearchKey1->selectAll();
        // The last search's results come back at once.
        SearchKey1Change();
    }
    SearchKey1->setFocus();
    Timer1->start();
}

void TdlgZoeken::SearchKey1Change()
{
    if (!status_)
        return;
    // A blank text is remembered too, but queues no result of its own, so clearing the field does
    // not empty the list; it only loses its current row.
    status_->LaatsteTekst = VanQString(SearchKey1->text());
    TResultaat r;
    if (Zoek(status_->Toc, status_->LaatsteTekst, r.Regels, r.Treffers))
        wachtrij_.push_back(std::move(r));
    HlvListBox1->setCurrentRow(-1);
}

void TdlgZoeken::Timer1Timer()
{
    if (wachtrij_.empty())
        return;
    // Three edits within one tick leave three results in the queue: the last is shown and the
    // other two are dropped. The timer rests while the list is filled.
    Timer1->stop();
    TResultaat nieuwste = std::move(wachtrij_.back());
    wachtrij_.clear();
    HlvListBox1->clear();
    for (const std::string& regel : nieuwste.Regels)
        HlvListBox1->addItem(NaarQString(regel));
    getoond_ = std::move(nieuwste.Treffers);
    HlvListBox1->setCurrentRow(-1);
    OKBtn->setEnabled(!getoond_.empty());
    Timer1->start();
}

void TdlgZoeken::OKClick()
{
    const int rij = HlvListBox1->currentRow();
    // A row can be current without being selected, so both are tested. The comparison with the
    // size of getoond_ keeps the index in range.
    if (!status_ || rij < 0 || rij >= static_cast<int>(getoond_.size()) || !HlvListBox1->currentItem() ||
        !HlvListBox1->currentItem()->isSelected())
        return;
    status_->Gekozen = getoond_[static_cast<std::size_t>(rij)];
    ZetModalResult(mrOk);
}

bool TdlgZoeken::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The list that takes the focus, by Tab or otherwise, shows its current result selected (the first when none
    // is), so that Enter takes what the user sees marked.
    if (object == HlvListBox1 && gebeurtenis->type() == QEvent::FocusIn && HlvListBox1->count() > 0) {
        // A current row of -1 becomes 0, while 4 stays 4. ClearAndSelect also marks a row that was
        // current but not selected. The event is not consumed here, so the list still handles its
        // own focus.
        QListWidgetItem* huidig = HlvListBox1->currentItem();
        if (!huidig || !huidig->isSelected())
            HlvListBox1->setCurrentRow(std::max(HlvListBox1->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
    }
    // Enter on a result in the list takes it, as OK does.
    if (object == HlvListBox1 && gebeurtenis->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            OKClick();
            return true;
        }
    }
    // The move to the list happens on the release of the key; the press of Enter is swallowed by
    // the next branch.
    if (object == SearchKey1 && gebeurtenis->type() == QEvent::KeyRelease) {
        const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter || toets == Qt::Key_Down) {
            // The user arrives on a selected line, which Enter then takes.
            HlvListBox1->setFocus();
            return true;
        }
    }
    if (object == SearchKey1 && gebeurtenis->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
        // Enter in the edit moves on to the list; it does not close the dialog.
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter)
            return true;
    }
    return THlvDlgForm::eventFilter(object, gebeurtenis);
}

void TdlgZoeken::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    // The last search text, selected, so that typing replaces it.
    SearchKey1->setFocus();
    SearchKey1->selectAll();
}

bool TdlgZoeken::event(QEvent* gebeurtenis)
{
    // The base class goes first, because its focus step must have run before the focus can be
    // corrected.
    const bool behandeld = THlvDlgForm::event(gebeurtenis);
    // The form's own focus step runs once the window is active and, finding none of its bound controls here,
    // parks the focus on its hidden button: what the user types goes into the search field instead.
    if (gebeurtenis->type() == QEvent::WindowActivate || gebeurtenis->type() == VensterBerichtType(WM_ZETFOCUS)) {
        QWidget* focus = focusWidget();
        if (isVisible() && (!focus || focus == this || dynamic_cast<TDummyButton*>(focus))) {
            // Leaving the field dropped the selection of the last search text: selected again, typing replaces it.
            SearchKey1->setFocus(Qt::ActiveWindowFocusReason);
            SearchKey1->selectAll();
        }
    }
    return behandeld;
}

void TdlgZoeken::hideEvent(QHideEvent* gebeurtenis)
{
    // No result is put into the list of a hidden dialog; Initialiseer starts the timer again.
    Timer1->stop();
    if (status_)
        status_->LaatstePositie = HlvListBox1->currentRow();
    THlvDlgForm::hideEvent(gebeurtenis);
}

void ZoekScherm(THlvHoofdForm& hoofd)
{
    // Static, so that the last text and list position survive until the next search. The entry
    // pointers do not: they are collected anew for each search and dropped afterwards.
    static TZoekStatus status;
    status.Toc.clear();
    for (int i = 0; i < hoofd.TocAantal(); ++i)
        status.Toc.push_back(hoofd.GetTocRec(i));
    TdlgZoeken* dialoog = nullptr;
    if (hoofd.DoeModaleDialoog(dialoog, &status) == mrOk && status.Gekozen)
        hoofd.GaNaarTocRec(status.Gekozen);
    status.Toc.clear();
    status.Gekozen = nullptr;
}

void VulTrefwoorden(TXqHoofdForm& hoofd)
{
    std::vector<TTocRec*> toc;
    for (int i = 0; i < hoofd.TocAantal(); ++i)
        toc.push_back(hoofd.GetTocRec(i));
    TkeywordList lijst;
    // The vector holds pointers to the main form's entries, so what VulToc stores in them remains
    // when both locals are gone.
    lijst.VulToc(toc);
}

} // namespace halvorin
