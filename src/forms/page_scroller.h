#pragma once

// The room of a page form. A page is built for a size of its own; where the page form is smaller than the shown
// page needs (a small window, a wide page tree), the page keeps that size and scrolls: scroll bars at the form's
// right and bottom edges move it, the mouse wheel scrolls it, and a control that gets the keyboard focus is
// scrolled into view. Where the form is larger, the page fills the form.

#include <QObject>
#include <QPointer>
#include <QSize>

class QScrollBar;
class QStackedWidget;
class QWidget;

namespace halvorin {

// The dynamic property of a control that stands at an edge of the page or follows the page's size (the page's
// note and warning buttons, the currency sign, a centred heading): it claims no room of its own.
inline constexpr char kVolgtPagina[] = "volgtPagina";

class TPaginaSchuif final : public QObject {
public:
    // Moves the form's controls (and its layout, when it has one) onto the page's content, inside a viewport
    // with the two scroll bars beside it. The notebook's shown page is the page whose controls count.
    TPaginaSchuif(QWidget* form, QStackedWidget* notebook);

    QWidget* Inhoud() const { return inhoud_; }
    QWidget* Zicht() const { return zicht_; }
    QScrollBar* Horizontaal() const { return horizontaal_; }
    QScrollBar* Verticaal() const { return verticaal_; }

    // The size the shown page needs: the extent of its visible controls, or the minimum of its layout.
    QSize Benodigd() const;
    // Places viewport, scroll bars and content for the form's size and what the shown page needs now.
    void PasAan();
    void NaarBegin();
    // Scrolls so that the control (a control of the page) comes into view, as far as it fits.
    void MaakZichtbaar(const QWidget* control);

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    QRect PaginaRuimte() const;
    void VolgPagina();
    void PlanAanpassing();
    void Verschuif();
    bool Wiel(QEvent* gebeurtenis);

    QWidget* form_;
    QPointer<QStackedWidget> notebook_;
    QWidget* zicht_;
    QWidget* inhoud_;
    QScrollBar* horizontaal_;
    QScrollBar* verticaal_;
    QPointer<QWidget> gevolgd_;
    bool gepland_ = false;
    bool bezig_ = false;
};

} // namespace halvorin
