#pragma once

// The check list: the scrolling list in which the return's warnings and the check results before sending are
// shown. Each item has an icon, a word-wrapped text that can act as a hyperlink to the page concerned, and
// optionally a "Meer info in de help ..." link; the list hands its items out as text lines for printing.
// The list takes every item (there is no limit on their number).

#include "forms/theme_applier.h"
#include "foundation/screen_routines.h"

#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace halvorin {

class THlvImageList;
class TNewLabel;
class THlvCheckList;

struct TCheckItem {
    QWidget* Paneel = nullptr;
    TNewLabel* TekstLabel = nullptr;
    TNewLabel* HelpLabel = nullptr;   // nullptr without a help topic
    QLabel* Beeld = nullptr;
    int Waarde = -1;                  // -1 for a hyperlink item
    std::string Hyperlink;
    std::uint16_t ImageIndex = 0;     // 0: no image
    std::string Tekst;                // as it was passed in
    std::string HelpTopic;
    std::string HelpCaption;
};

class THlvCheckList : public QScrollArea, public TThemaControl {
public:
    explicit THlvCheckList(QWidget* ouder = nullptr);
    ~THlvCheckList() override;

    // Adds an item at the bottom; a Waarde of 0 or more or a hyperlink makes its text clickable.
    TCheckItem* VoegItemToe(const std::string& tekst, int waarde, const std::string& helpTopic, bool highlight,
                            int imageIndex, const std::string& hyperlink);
    TCheckItem* AddItem(const std::string& tekst, int waarde, const std::string& helpTopic, bool highlight,
                        int imageIndex);
    TCheckItem* AddHyperlink(const std::string& tekst, const std::string& hyperlink, const std::string& helpTopic,
                             bool highlight, int imageIndex);
    // Each item as its print mark, a blank and its text, then an empty line. Always true.
    bool GetItemLines(std::vector<std::string>& regels) const;

    int Count() const { return static_cast<int>(items_.size()); }
    const TCheckItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // The total height of the items.
    int TotaleHoogte() const { return totaal_; }

    const THlvImageList* Images = nullptr;
    const std::vector<std::string>& ImageHints() const { return imageHints_; }
    void SetImageHints(const std::vector<std::string>& hints) { imageHints_ = hints; }
    TColor HighlightedFontColor = RGBKleur(0, 0, 255);
    int VerticalSpacing = 18;
    // The list takes its parent's colour; off, it has its own (Color).
    bool ParentColor = true;
    TColor Color() const { return kleur_; }
    void SetColor(TColor kleur);

    // Fired by a click on a clickable item text: its Waarde and Hyperlink.
    std::function<void(int waarde, const std::string& hyperlink)> OnHyperLinkCall;

    // The hint of an image index: the list's ImageHints entry when present and not empty, else the default
    // of indexes 1 to 10; empty otherwise.
    std::string ImageHint(int index) const;
    // The default hint and print mark of an image index (1 to 10; empty and a blank otherwise).
    static std::string StandaardHint(int index);
    static char PrintMark(int index);

    // The scheme: the entry colour unless the list takes its parent's, the scheme's font, and the mouse-over
    // colour for the clickable texts.
    void PasThemaToe(const TThema& thema) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The text wrapped to the list's width: the lines, and the height they take (with the spacing).
    std::string WrapTekst(const std::string& tekst, int& hoogte) const;
    int Breedte() const;
    int TekstBreedte() const;
    void HerschikItems();
    void Klik(const TNewLabel* label);
    void ZetRegelKleuren(TNewLabel* label, bool klikbaar);

    QWidget* inhoud_;
    std::vector<std::unique_ptr<TCheckItem>> items_;
    std::vector<std::string> imageHints_;
    int laatsteBreedte_ = -1;
    int totaal_ = 0;
    TColor kleur_;
};

} // namespace halvorin
