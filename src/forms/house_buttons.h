#pragma once

// The house buttons: the bitmap button that picks its picture from the image module by a glyph kind or by
// its caption, the explanation button that shows whether an explanation has Dutch and English text, the
// push button that steers the Tab direction, and the speed button with mouse enter and leave events.

#include "forms/house_controls.h"

#include <QPushButton>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

enum THlvGlyphSoort : std::uint8_t {
    gsNotSet, gsOK, gsCancel, gsYes, gsNo, gsHelp, gsClose, gsAbort, gsRetry, gsIgnore, gsAll, gsAfdrukken,
    gsWijzigen, gsNieuw, gsFilteren, gsFilteren_uit, gsInstellingen, gsVerwijderen, gsConverteren, gsStoppen,
    gsVergrendelen, gsOntGrendelen, gsBerekenen, gsBestandsbeheer, gsKoppelen, gsOntkoppelen, gsOpenen,
    gsUitnemen, gsVolgendePag, gsVorigePag, gsAnders,
};

// The platform's kinds of bitmap button.
enum TBitBtnKind : std::uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                                  bkIgnore, bkAll };

// The index in the image module's button glyphs of a glyph kind; -1 for gsNotSet and gsAnders.
int GlyphBeeldIndex(THlvGlyphSoort soort);
// The glyph kind of a button kind other than bkCustom.
THlvGlyphSoort GlyphVoorKnopSoort(TBitBtnKind kind);
// The glyph kind that a caption names (compared text: lower case, letters only); gsNotSet when none.
THlvGlyphSoort GlyphVoorTekst(const std::string& vergeleken);

class THlvBitBtn : public QPushButton, public THuisControl {
public:
    explicit THlvBitBtn(QWidget* ouder = nullptr);

    THuisRol Rol() const override { return THuisRol::Knop; }
    QWidget* Widget() override { return this; }
    int HelpKnopContext() const override { return glyphSoort_ == gsHelp ? helpContext_ : -1; }

    std::string Caption() const;
    void SetCaption(const std::string& tekst);
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind) { kind_ = kind; update(); }
    THlvGlyphSoort GlyphSoort() const { return glyphSoort_; }
    void SetGlyphSoort(THlvGlyphSoort soort);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

    // Run when the form has set the button up: translates "Cancel" and "Terug" and picks the glyph kind.
    void Loaded();
    void KiesGlyph();
    // The index of the picture the button shows; -1 while it shows none.
    int GlyphBeeld() const { return glyphBeeld_; }

    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The glyph step of a paint; answers false when the glyph kind changed (another paint follows).
    bool ZetGlyphVoorTekenen();

private:
    TBitBtnKind kind_ = bkCustom;
    THlvGlyphSoort glyphSoort_ = gsNotSet;
    int glyphBeeld_ = -1;
    int helpContext_ = 0;
    bool geladen_ = false;
};

// The explanation button with its marks: a "!" when the explanation must be filled, "NL" and a
// box with a cross for the Dutch text, "EN" for the English text.
class THlvSpecBitBtn : public THlvBitBtn {
public:
    explicit THlvSpecBitBtn(QWidget* ouder = nullptr);

    bool NLIngevuld() const { return nlIngevuld_; }
    void SetNLIngevuld(bool waarde) { nlIngevuld_ = waarde; update(); }
    bool ENIngevuld() const { return enIngevuld_; }
    void SetENIngevuld(bool waarde) { enIngevuld_ = waarde; update(); }
    bool MustFill() const { return mustFill_; }
    void SetMustFill(bool waarde) { mustFill_ = waarde; update(); }
    // The return's amount that the specification produces; none when nullptr.
    const long double* Bedrag = nullptr;

    // The marks from the specification's explanation texts: a language counts as filled when any of its
    // lines is not blank after trimming. The sub-form calls this after every text update.
    void VernieuwMarkeringen(const std::vector<std::string>& nederlands, const std::vector<std::string>& engels);
    static bool HeeftTekst(const std::vector<std::string>& regels);

    // The amount test: an amount whose absolute value is above 0.01.
    bool HeeftBedrag() const;

    // Where the marks are drawn (in the button's coordinates), for the paint and its tests; above 9 points
    // they grow with the character size.
    QPoint Oorsprong() const;
    QRect NLKader() const;
    QRect VinkKader() const;
    QRect ENKader() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool nlIngevuld_ = false;
    bool enIngevuld_ = false;
    bool mustFill_ = false;
};

// The push button: on entry it reports to the current form; Tab and the arrow keys set the Tab direction
// and move the focus to the next or previous control.
class THlvButton : public QPushButton {
public:
    explicit THlvButton(QWidget* ouder = nullptr) : QPushButton(ouder) {}
    THlvButton(const QString& tekst, QWidget* ouder) : QPushButton(tekst, ouder) {}

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The speed button: fires OnMouseEnter and OnMouseLeave; a button without a caption keeps it empty when its
// action has one.
class THlvSpeedButton : public QToolButton {
public:
    explicit THlvSpeedButton(QWidget* ouder = nullptr) : QToolButton(ouder) {}

    void SetAction(QAction* actie);

    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

protected:
    void actionEvent(QActionEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool tekstGekoppeld_ = true;
};

} // namespace halvorin
