/*
 * Builds a scrolling column of item panels that are placed by hand, without a Qt layout. Adding an
 * item wraps its text to the present width, puts its panel at the running height totaal_ and
 * enlarges the content widget to match. A resize that changes the inner width wraps and stacks the
 * items again from their stored texts. Clicks on the labels come together in one handler, which
 * finds the item by its label and either opens the help or calls the owner's callback. Adding and
 * restacking must use the same geometry, or items would jump at the first resize.
 */
#include "forms/check_list.h"

#include "forms/basis_form.h"
#include "forms/hlv_form.h"
#include "forms/house_images.h"
#include "forms/house_labels.h"
#include "forms/scheme_colours.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>

namespace halvorin {

namespace {

// The image width that the item texts leave free: an image list's width once any check list with one has
// added an item, 32 before that. Program-wide.
int& BeeldBreedte()
{
    static int breedte = 32;
    return breedte;
}

const char* const kHelpCaption = "Meer info in de help ...";

constexpr TColor clWindowSys = 0xFF000005u;

} // namespace

// The colour starts as the system window colour, but the viewport's palette is left alone until
// SetColor is called, so a new list still shows its parent's colour.
THlvCheckList::THlvCheckList(QWidget* ouder) : QScrollArea(ouder), inhoud_(new QWidget), kleur_(clWindowSys)
{
    // No sideways scrolling is needed, as the texts are wrapped to the list's width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setWidget(inhoud_);
    setWidgetResizable(false);
    verticalScrollBar()->setSingleStep(4);
    resize(300, 200);
}

THlvCheckList::~THlvCheckList() = default;

void THlvCheckList::SetColor(TColor kleur)
{
    kleur_ = kleur;
    // From here on the list has its own colour, which is the state in which PasThemaToe gives it
    // the scheme's entry colour.
    ParentColor = false;
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, NaarQColor(kleur));
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
}

// Image indexes start at 1 and the table at 0, so index 9 reads hints[8], "Fout". The range is
// tested before the table is read.
std::string THlvCheckList::StandaardHint(int index)
{
    static const char* const hints[] = {"Archief", "Ter informatie", "In orde", "Rubriek is niet ingevuld",
                                        "Rubriek is ingevuld",
                                        "Geconverteerde gegevens zijn nog niet op het scherm getoond",
                                        "Ongebruikelijke situatie", "Waarschuwing", "Fout",
                                        "Geen toegang tot deze pagina"};
    return index >= 1 && index <= 10 ? hints[index - 1] : std::string();
}

// The marks go with the hints of StandaardHint: 8 ("Waarschuwing") prints '!', 9 ("Fout") prints
// 'X'. Indexes 1, 3, 4 and 5 print a blank, as does an item without an image.
char THlvCheckList::PrintMark(int index)
{
    switch (index) {
    case 2: return 'i';
    case 6: return 'c';
    case 7: return '?';
    case 8: return '!';
    case 9: return 'X';
    case 10: return '-';
    default: return ' ';
    }
}

std::string THlvCheckList::ImageHint(int index) const
{
    // The list's own hints are looked up by the image index itself, so entry 0 belongs to index 0
    // and the hint for image 8 is the ninth entry.
    if (index >= 0 && index < static_cast<int>(imageHints_.size()) && !imageHints_[index].empty())
        return imageHints_[static_cast<std::size_t>(index)];
    return StandaardHint(index);
}

int THlvCheckList::Breedte() const
{
    // The list's inner width; also right while the list is not shown yet and its viewport not laid out.
    const QScrollBar* balk = verticalScrollBar();
    // The scroll bar counts only while it is visible, so its coming or going changes this width
    // and makes HerschikItems wrap again.
    return contentsRect().width() - (balk->isVisible() ? balk->width() : 0);
}

int THlvCheckList::TekstBreedte() const
{
    // With an inner width of 300 and images 32 wide, 204 is left for the text. The floor of 20
    // keeps the wrap width positive in a very narrow list.
    return std::max(Breedte() - BeeldBreedte() - 64, 20);
}

// The height returned is the number of lines times the font height, plus one VerticalSpacing:
// three lines of 16 pixels with the default spacing of 18 give 66. Callers that need the bare text
// height subtract the spacing again.
std::string THlvCheckList::WrapTekst(const std::string& tekst, int& hoogte) const
{
    // The parts between the line breaks ("\n" followed by "\r") are wrapped at the words to the text width.
    const QFontMetrics maat(font());
    const int breedte = TekstBreedte();
    std::vector<std::string> delen;
    std::size_t begin = 0;
    for (std::size_t p; (p = tekst.find("\n\r", begin)) != std::string::npos; begin = p + 2)
        delen.push_back(tekst.substr(begin, p - begin));
    // What follows the last break, or the whole text when it has none; an empty text thus still
    // gives one part.
    delen.push_back(tekst.substr(begin));
    QString gewikkeld;
    int regels = 0;
    for (const std::string& deel : delen) {
        const QString q = NaarQString(deel);
        QTextLayout layout(q, font());
        QTextOption optie;
        optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(optie);
        layout.beginLayout();
        bool leeg = true;
        for (QTextLine regel = layout.createLine(); regel.isValid(); regel = layout.createLine()) {
            regel.setLineWidth(breedte);
            // The line count is tested too, because after an empty first line gewikkeld is still
            // empty while the next line does need its break.
            if (!gewikkeld.isEmpty() || regels > 0)
                gewikkeld += QLatin1Char('\n');
            gewikkeld += q.mid(regel.textStart(), regel.textLength()).trimmed();
            ++regels;
            leeg = false;
        }
        layout.endLayout();
        // A part for which the layout gave no line still counts as one empty line, so blank lines
        // keep their height.
        if (leeg) {
            if (regels > 0)
                gewikkeld += QLatin1Char('\n');
            ++regels;
        }
    }
    hoogte = maat.height() * regels + VerticalSpacing;
    return VanQString(gewikkeld);
}

void THlvCheckList::ZetRegelKleuren(TNewLabel* label, bool klikbaar)
{
    // The label keeps the size the list gives it; the preset is applied once, in the list's face and size.
    label->SetAutoSize(false);
    label->setFont(font());
    if (klikbaar) {
        label->SetHotTrack(true);
        label->setCursor(Qt::PointingHandCursor);
        label->SetLabelOpmaak(loHtml);
        // The colour is copied into the label here; PasThemaToe passes a later colour on to the
        // labels that already exist.
        label->SetMouseOverColor(HighlightedFontColor);
    } else {
        label->PasOpmaakToe(loNormaal, font().pointSize(), FontNaam(font()));
    }
}

TCheckItem* THlvCheckList::VoegItemToe(const std::string& tekst, int waarde, const std::string& helpTopic,
                                       bool highlight, int imageIndex, const std::string& hyperlink)
{
    auto item = std::make_unique<TCheckItem>();
    item->Waarde = waarde;
    item->Hyperlink = hyperlink;
    item->HelpTopic = helpTopic;
    // A negative index becomes 0, which means no image and no hint.
    item->ImageIndex = static_cast<std::uint16_t>(std::max(imageIndex, 0));
    item->Tekst = tekst;

    const int breedte = Breedte();
    // The content widget owns the panel and the panel owns its labels, so Qt deletes the widgets;
    // the item's unique_ptr frees only the record that points to them.
    item->Paneel = new QWidget(inhoud_);

    // This has to come before the texts are wrapped below, since TekstBreedte subtracts this
    // width.
    if (Images)
        BeeldBreedte() = Images->Width();
    item->Beeld = new QLabel(item->Paneel);
    item->Beeld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    item->Beeld->setGeometry(0, 0, Images ? Images->Width() + 8 : BeeldBreedte(), 16);
    if (item->ImageIndex != 0) {
        if (Images)
            item->Beeld->setPixmap(Images->Beeld(item->ImageIndex));
        const std::string hint = ImageHint(item->ImageIndex);
        if (!hint.empty())
            item->Beeld->setToolTip(NaarQString(hint));
    }

    // AddHyperlink passes -1 as value, so for its items the hyperlink alone decides.
    const bool klikbaar = waarde >= 0 || !hyperlink.empty();
    item->TekstLabel = new TNewLabel(item->Paneel);
    ZetRegelKleuren(item->TekstLabel, klikbaar);
    if (klikbaar) {
        TNewLabel* label = item->TekstLabel;
        // The click carries the label's pointer and no item number; Klik looks the item up by it.
        label->OnClick = [this, label] { Klik(label); };
    }
    if (highlight) {
        item->TekstLabel->SetTransparent(false);
        item->TekstLabel->SetKleur(IsDonkereKleur(KleurInvoer) ? RGBKleur(0, 0, 139) : RGBKleur(240, 240, 176));
    }
    int t = 0;
    const std::string gewikkeld = WrapTekst(tekst, t);
    const int links = item->Beeld->width();

    int u = 0;
    if (!helpTopic.empty()) {
        item->HelpCaption = kHelpCaption;
        item->HelpLabel = new TNewLabel(item->Paneel);
        ZetRegelKleuren(item->HelpLabel, true);
        item->HelpLabel->setToolTip(NaarQString(helpTopic));
        TNewLabel* label = item->HelpLabel;
        label->OnClick = [this, label] { Klik(label); };
        int h = 0;
        item->HelpLabel->SetCaption(WrapTekst(item->HelpCaption, h));
        // The spacing is already in t, so it is taken off the help text's height. With lines of 16
        // and spacing 18, a text of two lines gives t = 50 and a help text of one line u = 16: the
        // help label starts at 33 and the panel is 66 high.
        u = h - VerticalSpacing;
        item->HelpLabel->setGeometry(24, t - VerticalSpacing + 1, std::max(breedte - 24, 20), u);
    }

    item->TekstLabel->SetCaption(gewikkeld);
    item->TekstLabel->setGeometry(links, 0, std::max(breedte - links, 20), t - VerticalSpacing + 2);
    item->Paneel->setGeometry(0, totaal_, breedte, t + u);
    totaal_ += t + u;
    // The scroll area does not resize its content (setWidgetResizable is off), so the scroll range
    // grows only because the size is set here.
    inhoud_->resize(breedte, totaal_);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    item->Paneel->show();
    items_.push_back(std::move(item));
    laatsteBreedte_ = breedte;
    // The pointer stays valid when items_ grows, as the vector moves the unique_ptrs and not the
    // items.
    return items_.back().get();
}

TCheckItem* THlvCheckList::AddItem(const std::string& tekst, int waarde, const std::string& helpTopic,
                                   bool highlight, int imageIndex)
{
    return VoegItemToe(tekst, waarde, helpTopic, highlight, imageIndex, std::string());
}

TCheckItem* THlvCheckList::AddHyperlink(const std::string& tekst, const std::string& hyperlink,
                                        const std::string& helpTopic, bool highlight, int imageIndex)
{
    return VoegItemToe(tekst, -1, helpTopic, highlight, imageIndex, hyperlink);
}

bool THlvCheckList::GetItemLines(std::vector<std::string>& regels) const
{
    // Earlier contents are dropped. Item i ends up at regels[2 * i], with its empty line after it.
    regels.clear();
    for (const auto& item : items_) {
        regels.push_back(std::string(1, PrintMark(item->ImageIndex)) + " " + item->Tekst);
        regels.emplace_back();
    }
    return true;
}

void THlvCheckList::HerschikItems()
{
    const int breedte = Breedte();
    if (breedte == laatsteBreedte_)
        return;
    // Recorded before the content is resized below, because that can show or hide the scroll bar
    // and bring on another resizeEvent.
    laatsteBreedte_ = breedte;
    totaal_ = 0;
    for (const auto& item : items_) {
        int t = 0;
        // Wrapped from the text as it was passed in, not from the caption, which holds the line
        // breaks of the old width.
        item->TekstLabel->SetCaption(WrapTekst(item->Tekst, t));
        const int links = item->Beeld->width();
        item->TekstLabel->setGeometry(links, 0, std::max(breedte - links, 20), t - VerticalSpacing + 2);
        int u = 0;
        if (item->HelpLabel) {
            int h = 0;
            item->HelpLabel->SetCaption(WrapTekst(item->HelpCaption, h));
            u = h - VerticalSpacing;
            item->HelpLabel->setGeometry(24, t - VerticalSpacing + 1, std::max(breedte - 24, 20), u);
        }
        item->Paneel->setGeometry(0, totaal_, breedte, t + u);
        totaal_ += t + u;
    }
    inhoud_->resize(breedte, totaal_);
}

void THlvCheckList::resizeEvent(QResizeEvent* e)
{
    // The base class goes first: it updates the scroll bar, whose visibility Breedte reads.
    QScrollArea::resizeEvent(e);
    HerschikItems();
}

void THlvCheckList::Klik(const TNewLabel* label)
{
    for (const auto& item : items_) {
        if (item->HelpLabel && item->HelpLabel == label) {
            // The topic is set before the form is asked for help. The form is the nearest
            // THlvBasisForm among the list's ancestors; without one the topic is set and nothing
            // opens.
            HelpContextString = item->HelpTopic;
            for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
                if (auto* form = dynamic_cast<THlvBasisForm*>(w)) {
                    form->ToonHelp();
                    break;
                }
            }
            return;
        }
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->TekstLabel == label) {
            // Without a callback the click does nothing. The Hyperlink handed over is the item's
            // own string.
            if (OnHyperLinkCall)
                OnHyperLinkCall(items_[i]->Waarde, items_[i]->Hyperlink);
            return;
        }
    }
}

void THlvCheckList::PasThemaToe(const TThema& t)
{
    // SetColor also switches ParentColor off, so it must not be called for a list that still
    // follows its parent.
    if (!ParentColor)
        SetColor(KleurInvoer);
    ZetThemaFont(this, t);
    HighlightedFontColor = KleurMouseOver;
    for (const auto& item : items_) {
        item->TekstLabel->SetMouseOverColor(HighlightedFontColor);
        if (item->HelpLabel)
            item->HelpLabel->SetMouseOverColor(HighlightedFontColor);
    }
}

} // namespace halvorin
