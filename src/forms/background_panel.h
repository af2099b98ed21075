#pragma once

// The background panel THlvVlak, the flat coloured rectangle placed behind groups of fields, which keeps
// itself behind the other controls; and the fill indicator THlvGevuld, a 16 x 16 picture that shows whether a
// detail list or rubric has been filled in, as a sheet of paper, a lamp or a ball.

#include "forms/theme_applier.h"
#include "foundation/screen_routines.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class THlvVlak : public QWidget, public TThemaControl {
public:
    explicit THlvVlak(QWidget* ouder = nullptr);

    // The scheme gives the panel its read-only colour while AutoColor is on.
    bool AutoColor = true;
    TColor Color() const { return kleur_; }
    void SetColor(TColor kleur);

    void PasThemaToe(const TThema& thema) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    // A panel that is placed or sized goes behind its siblings again.
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TColor kleur_ = RGBKleur(224, 224, 224);
};

enum TGevuldMode : std::uint8_t { gmPaper, gmLED, gmBall };

class THlvGevuld : public QWidget {
public:
    explicit THlvGevuld(QWidget* ouder = nullptr);

    bool Gevuld() const { return gevuld_; }
    void SetGevuld(bool waarde);
    TGevuldMode Mode() const { return mode_; }
    void SetMode(TGevuldMode mode);
    // A free text for the page's own use.
    std::string Hyperlink;
    std::function<void()> OnClick;

    // The picture of a mode in either state (16 x 16, drawn by the program).
    static QPixmap Beeld(TGevuldMode mode, bool gevuld);

protected:
    void paintEvent(QPaintEvent* e) override;
    // The size stays 16 x 16.
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool gevuld_ = false;
    TGevuldMode mode_ = gmPaper;
};

// The suffix of a page or table-of-contents text: " ?" when the entry is neither filled nor optional.
std::string GevuldMarkering(bool gevuld, bool vrij);

} // namespace halvorin
