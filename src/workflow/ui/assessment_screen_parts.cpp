/*
 * Assembles the status group and a holder that shows the assessment frame from a chosen point on.
 * BouwStatusGroep creates the widgets under the owner and returns a struct of plain pointers; Qt's
 * parent-child ownership deletes them, so copies of the struct are fine but must not outlive the
 * widgets. ToonBezwaarSamenvatting fills the labels of such a struct afterwards. The frame takes
 * two steps: VoegAanslagFrameToe makes the holder, which asks for no room yet, and
 * PlaatsAanslagFrame, called after loading, fixes how much of the frame's left side falls outside
 * it.
 */
#include "workflow/ui/assessment_screen_parts.h"

#include "workflow/ui/assessment_frame.h"
#include "workflow/ui/dialog_buttons.h"

#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace halvorin {

// Radio items and speed buttons are both made in the order of the choices, so one index serves the
// radio group, Knoppen and keuzes alike.
TStatusGroep BouwStatusGroep(QWidget* eigenaar, const std::vector<TStatusKnop>& keuzes,
                             const std::function<void(std::int32_t code)>& knopKlik)
{
    TStatusGroep g;
    g.gbStatusEKA = new QGroupBox(QStringLiteral("Status"), eigenaar);
    g.gbStatusEKA->setObjectName(QStringLiteral("gbStatusEKA"));
    auto* groep = new QVBoxLayout(g.gbStatusEKA);
    g.pcStatus = new QStackedWidget(g.gbStatusEKA);
    g.pcStatus->setObjectName(QStringLiteral("pcStatus"));
    g.tsStatus = new QWidget(g.pcStatus);
    g.tsStatus->setObjectName(QStringLiteral("tsStatus"));
    auto* statusLaag = new QHBoxLayout(g.tsStatus);
    statusLaag->setContentsMargins(0, 0, 0, 0);
    g.rgStatus = new THlvRadioGroup(g.tsStatus);
    g.rgStatus->setObjectName(QStringLiteral("rgStatus"));
    g.rgStatus->SetOldHorzSizingMethod(false);
    g.rgStatus->SetArrangement(baVertical);
    std::vector<std::string> items;
    for (const TStatusKnop& k : keuzes)
        items.emplace_back(k.Tekst);
    g.rgStatus->SetItems(items);
    g.rgStatus->ArrangeButtons(true);
    // The size after arranging becomes the minimum, so this must follow ArrangeButtons; taken
    // earlier, it would not reflect the arranged buttons.
    g.rgStatus->setMinimumSize(g.rgStatus->size());
    statusLaag->addWidget(g.rgStatus);
    auto* knoppen = new QVBoxLayout;
    knoppen->setSpacing(2);
    for (const TStatusKnop& k : keuzes) {
        THlvBitBtn* b = VoegKnopToe(g.tsStatus, knoppen, k.Naam, std::string(1, EkaStatusLetter(k.Code)).c_str());
        b->setToolTip(QString::fromLatin1(k.Tekst));
        // One letter needs little width, so the width is derived from the height: a hint 24 high
        // gives a button 32 wide.
        b->setFixedWidth(b->sizeHint().height() + 8);
        const std::int32_t code = k.Code;
        // The lambda copies both the callback and the code, because it runs long after this
        // function has returned. With the owner as context, the connection ends when the owner is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, eigenaar, [knopKlik, code] { knopKlik(code); });
        g.Knoppen.push_back(b);
    }
    knoppen->addStretch(1);
    statusLaag->addLayout(knoppen);
    g.pcStatus->addWidget(g.tsStatus);

    g.tsBezwaar = new QWidget(g.pcStatus);
    g.tsBezwaar->setObjectName(QStringLiteral("tsBezwaar"));
    auto* bezwaar = new QGridLayout(g.tsBezwaar);
    bezwaar->setContentsMargins(0, 0, 0, 0);
    g.LInBezwaar = Label(g.tsBezwaar, "LInBezwaar");
    g.LInBezwaar->SetLabelOpmaak(loSubKop);
    bezwaar->addWidget(g.LInBezwaar, 0, 0, 1, 2);
    // Adds a row with the caption in column 0 and the value in column 1. Only the value label is
    // returned; the caption never changes and simply belongs to the page.
    const auto regel = [&](int rij, const char* kop, const char* naam) {
        bezwaar->addWidget(new TNewLabel(kop, g.tsBezwaar), rij, 0);
        TNewLabel* waarde = Label(g.tsBezwaar, naam);
        bezwaar->addWidget(waarde, rij, 1);
        return waarde;
    };
    // A hex escape runs on through every following hex digit. It ends properly here because
    // neither the backslash nor the r is one; a letter from a to f straight after it would be
    // swallowed.
    g.LIndienenVoor = regel(1, "Indienen v\xF3\xF3r ", "LIndienenVoor");
    g.LProFormaOp = regel(2, "Pro forma op", "LProFormaOp");
    g.LIngediendOp = regel(3, "Ingediend op", "LIngediendOp");
    g.LNaamGebr = regel(4, "Medewerker", "LNaamGebr");
    // The empty row 5 takes the spare height, which keeps rows 0 to 4 together at the top.
    bezwaar->setRowStretch(5, 1);
    g.pcStatus->addWidget(g.tsBezwaar);
    groep->addWidget(g.pcStatus);
    g.BezwaarRij = new QHBoxLayout;
    g.bbBezwaar = VoegKnopToe(g.gbStatusEKA, g.BezwaarRij, "bbBezwaar", "Bezwaar en beroep");
    groep->addLayout(g.BezwaarRij);
    groep->addStretch(1);
    return g;
}

void ToonBezwaarSamenvatting(const TStatusGroep& g, const TBezwaarSamenvatting& s)
{
    g.LIndienenVoor->SetCaption(s.IndienenVoor);
    // The style is set in both cases, so a label that once drew attention returns to normal when
    // the summary is shown again.
    g.LIndienenVoor->SetLabelOpmaak(s.IndienenVoorAttentie ? loAttentie : loNormaal);
    g.LProFormaOp->SetCaption(s.ProFormaOp);
    g.LInBezwaar->SetCaption(s.InBezwaar);
    g.LIngediendOp->SetCaption(s.IngediendOp);
    g.LNaamGebr->SetCaption(s.NaamGebr);
}

namespace {

// Holds the assessment frame and shows it from a point on: with only the computed side the received side at the
// frame's left lies outside the holder. The holder asks the room the frame asks (less the part left out), so that
// the window's layout follows the frame's content at every character size, and gives the frame what it gets.
class TAanslagFrameHouder : public QWidget {
public:
    explicit TAanslagFrameHouder(QWidget* eigenaar) : QWidget(eigenaar)
    {
        setObjectName(QStringLiteral("frameHouder"));
        // The width may grow beyond the hint but not shrink below it; the height is exactly the
        // hint.
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        frame_ = new TFrameAanslagen1(this);
    }

    TFrameAanslagen1* Frame() const { return frame_; }

    // links_ and geplaatst_ are set first because sizeHint reads both. PlaatsFrame is called
    // explicitly, since a resize to the size the holder already has brings no resize event, while
    // the frame may still have to shift.
    void ToonVanaf(int links)
    {
        links_ = links;
        geplaatst_ = true;
        updateGeometry();
        resize(sizeHint());
        PlaatsFrame();
    }

    // No room asked before the frame is placed: it does not yet show the rows and columns of its assessment.
    QSize sizeHint() const override { return geplaatst_ ? Zonder(frame_->sizeHint()) : QSize(); }
    QSize minimumSizeHint() const override { return geplaatst_ ? Zonder(frame_->minimumSizeHint()) : QSize(); }

protected:
    void resizeEvent(QResizeEvent* gebeurtenis) override
    {
        QWidget::resizeEvent(gebeurtenis);
        PlaatsFrame();
    }

private:
    // Takes the hidden left part off the width. A frame asking 900 by 400 with links_ at 420 gives
    // 480 by 400; a width below links_ gives 0, not a negative size.
    QSize Zonder(const QSize& maat) const { return {std::max(0, maat.width() - links_), maat.height()}; }
    // The reverse of Zonder: a holder 480 wide with links_ at 420 puts the frame at x -420 with
    // width 900. Qt clips a child to its parent, so the first 420 pixels stay out of sight.
    void PlaatsFrame() { frame_->setGeometry(-links_, 0, width() + links_, height()); }

    TFrameAanslagen1* frame_ = nullptr;
    int links_ = 0;
    bool geplaatst_ = false;
};

} // namespace

QWidget* VoegAanslagFrameToe(QWidget* eigenaar, QHBoxLayout* rij, TFrameAanslagen1*& frame)
{
    auto* houder = new TAanslagFrameHouder(eigenaar);
    frame = houder->Frame();
    rij->addWidget(houder, 0, Qt::AlignTop);
    rij->addStretch(1);
    return houder;
}

// Call this again whenever the choice for only the computed side changes, because the holder keeps
// the offset it was last given. The frame is sized before it is asked where its computed side
// begins.
void PlaatsAanslagFrame(TFrameAanslagen1& f, QWidget& houder)
{
    f.adjustSize();
    // The holder type is local to this file, so the cast succeeds only for a holder made by
    // VoegAanslagFrameToe; with another widget just the frame itself is sized.
    if (auto* h = dynamic_cast<TAanslagFrameHouder*>(&houder))
        h->ToonVanaf(f.AlleenBerekend() ? f.BerekendeKantLinks() : 0);
}

} // namespace halvorin
