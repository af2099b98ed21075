/*
 * Turns single characters into calculator state: two text registers, a pending operation and a
 * display text or error. Toets sorts each character: Invoer edits digits into the active register,
 * while operation keys go through Bewerkingstoets and Methode to VoerUit, which leaves its result
 * in register 0. Toon then makes the shown text from the active register. An error in fout_ blocks
 * further calculation until WisAlles runs. The flag nieuwGetal_ decides whether the next digit
 * starts over, and knoppenLos_ whether Plak still has an operation to finish.
 */
#include "forms/calculator_keys.h"

#include "foundation/float_routines.h"
#include "foundation/value_kinds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace halvorin {

namespace {

// The largest 32-bit signed value; the whole-number and the decimal path of VoerUit both hold
// their results to it.
constexpr long double kGrens = 2147483647.0L;
// The most decimals a register holds (extended precision written out, SchrijfExtended).
constexpr int kRegisterDecimalen = 30;
constexpr int kKoersGetal = 220371;   // guilders per euro, five decimals

bool HeeftKomma(const std::string& s)
{
    return s.find(',') != std::string::npos;
}

std::string Getrimd(std::string s)
{
    const auto begin = s.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

const char* FoutTekst(TRekenKern::Fout fout)
{
    switch (fout) {
    case TRekenKern::Fout::Onbekend: return "Fout onbekend";
    case TRekenKern::Fout::TeGroot: return "Getal te groot";
    case TRekenKern::Fout::DelingDoorNul: return "Deling door nul";
    default: return "";
    }
}

bool IsBewerking(char c)
{
    return c == '*' || c == '+' || c == '-' || c == '/' || c == ':' || c == '\\' || c == 'X';
}

char Gewoon(char bewerking)
{
    if (bewerking == ':' || bewerking == '\\')
        return '/';
    if (bewerking == 'X' || bewerking == 'x')
        return '*';
    return bewerking;
}

} // namespace

const std::string& KoersTekst()
{
    // Built from the stored whole number: at least six digits, a comma before the last five, no leading zeros.
    static const std::string tekst = [] {
        std::string cijfers = std::to_string(kKoersGetal);
        // Padding guarantees a digit before the comma: 12345 would become 012345 and then 0,12345,
        // while 220371 needs none and gives 2,20371.
        while (cijfers.size() < 6)
            cijfers.insert(cijfers.begin(), '0');
        cijfers.insert(cijfers.size() - 5, ",");
        while (cijfers.size() > 1 && cijfers[0] == '0' && cijfers[1] != ',')
            cijfers.erase(0, 1);
        return cijfers;
    }();
    return tekst;
}

TRekenKern::TRekenKern()
{
    WisAlles();
}

void TRekenKern::Beep()
{
    if (Piep)
        Piep();
}

void TRekenKern::Toetsen(const std::string& tekst)
{
    for (char c : tekst)
        Toets(c);
}

void TRekenKern::Toets(char teken)
{
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(teken)));
    if (c == 'E') {
        Omrekenen('/');
        return;
    }
    if (c == 'F' || c == 'G') {
        Omrekenen('*');
        return;
    }
    // Only a digit or comma triggers this clearing, which also lifts a standing error, as after
    // 5/0=. WisAlles sets the flag again, so it must be lowered afterwards, or each digit would
    // wipe the one before it.
    if (((c >= '0' && c <= '9') || c == ',' || c == '.') && nieuwGetal_) {
        WisAlles();
        nieuwGetal_ = false;
    }
    if (c == '\b' || c == 'B') {
        Invoer('\b');
    } else if (c == 27) {
        einde_ = Einde::Annuleren;
    } else if (c == '%') {
        Procent();
    } else if (IsBewerking(c)) {
        Bewerkingstoets(Gewoon(c));
    } else if (c == ',' || c == '.') {
        Invoer(',');
    } else if ((c >= '0' && c <= '9') || c == 'M') {
        Invoer(c);
    } else if (c == '=') {
        // Right after a clear, 5= works as 5+0. With '=' left as the operation VoerUit calculates
        // nothing, so a second "=" keeps the result.
        Methode('=');
        bewerking_ = '=';
        nieuwGetal_ = true;
        knoppenLos_ = true;
    } else if (c == 'C') {
        WisAlles();
    } else if (c == 'D') {
        reg_[actief_] = "0";
        // Toon shows the active register, so register 0 is made active for a moment: 12+34
        // followed by D shows 12 again, while entry goes on in register 1.
        const int actief = actief_;
        actief_ = 0;
        Toon();
        actief_ = actief;
    } else if (c == 'H' || c == 'L') {
        bewerking_ = c;
        VoerUit();
        nieuwGetal_ = true;
    } else if (c == 'P') {
        Plak();
    }
}

// The memory, the method and the recorded outcome survive this. The error must be gone before Toon
// runs, or its text would be shown again.
void TRekenKern::WisAlles()
{
    uitgesteld_ = {};
    knoppenLos_ = true;
    fout_ = Fout::Geen;
    integerModus_ = false;
    nieuwGetal_ = true;
    reg_[0] = "0";
    reg_[1] = "0";
    bewerking_ = '+';
    laatsteToets_ = 0;
    actief_ = 0;
    Toon();
}

void TRekenKern::Invoer(char teken)
{
    std::string& r = reg_[actief_];
    if (teken == 'M') {
        if (!r.empty() && r[0] == '-')
            r.erase(0, 1);
        else
            r.insert(r.begin(), '-');
        nieuwGetal_ = false;
    } else if (teken == '\b') {
        // A decimal result holds 30 decimals in its register. Cutting to ten characters and
        // dropping the padding zeros lets the deletion reach a visible digit: 220,371 becomes
        // 220,37.
        if (r.size() > 10)
            r.resize(10);
        if (nieuwGetal_ && HeeftKomma(r))
            while (!r.empty() && r.back() == '0')
                r.pop_back();
        if (!r.empty())
            r.pop_back();
        if (r.empty() || r == "-")
            r = "0";
        nieuwGetal_ = false;
    } else {
        // There is room for nine characters, the comma included, and for a tenth when the first is
        // a minus sign.
        const bool vol = r.size() >= 10 || (r.size() >= 9 && r[0] != '-');
        if (!nieuwGetal_ && vol) {
            Beep();
            return;
        }
        if (teken == ',') {
            if (HeeftKomma(r)) {
                Beep();
                return;
            }
            if (r.empty() || r == "-")
                r += '0';
        } else {
            if (teken == '0' && actief_ == 0 && (r.empty() || r == "-"))
                return;
            // A lone zero gives way to the digit: 0 then 5 gives 5, and -0 then 5 gives -5.
            if (r == "0")
                r.clear();
            else if (r == "-0")
                r = "-";
        }
        r += teken;
    }
    Toon();
}

void TRekenKern::Bewerkingstoets(char bewerking)
{
    if (actief_ == 0)
        reg_[1] = "0";
    knoppenLos_ = false;
    // A second operand other than "0" means an operation is open, which is worked out first: 2+3
    // followed by - leaves 5 with the subtraction pending. With "0" the new key merely replaces
    // the pending one, as in 5+*.
    if (actief_ == 1 && reg_[1] != "0") {
        // Methode reads this field to see whether a product or quotient follows, so it is stored
        // before the call.
        laatsteToets_ = bewerking;
        Methode(bewerking);
        reg_[1] = "0";
    }
    bewerking_ = bewerking;
    actief_ = 1;
}

// For + and - the second operand is a percentage of the first: 200+10% gives 220 and 200-10% gives
// 180. Further, 200*10% gives 20 and 50/200% gives 25. Without a second operand the key does
// nothing.
void TRekenKern::Procent()
{
    if (actief_ != 1 || reg_[1] == "0" || fout_ != Fout::Geen)
        return;
    long double a = 0, b = 0;
    if (!LeesRegisters(a, b)) {
        Toon();
        return;
    }
    long double uitkomst = 0;
    switch (bewerking_) {
    case '*': uitkomst = a * b / 100; break;
    case '/':
        if (b == 0) {
            fout_ = Fout::DelingDoorNul;
            Toon();
            return;
        }
        uitkomst = a / b * 100;
        break;
    case '+': uitkomst = a + a * b / 100; break;
    case '-': uitkomst = a - a * b / 100; break;
    default: return;
    }
    // The percentage completes the pending operation: what follows starts from its result.
    bewerking_ = '=';
    knoppenLos_ = true;
    actief_ = 0;
    // The result is written with a comma and 30 decimals. In whole-number mode Toon would count
    // that whole length and report TeGroot.
    integerModus_ = false;
    SchrijfUitkomst(uitkomst);
    nieuwGetal_ = true;
    Toon(true);
}

// The plain method calculates at each operation key, so 2+3*4= gives 20. In the scientific method
// 2+ waits when * arrives, = first makes 12 of 3*4, and the waiting addition then gives 14.
void TRekenKern::Methode(char toets)
{
    if (!wetenschappelijk_) {
        VoerUit();
        return;
    }
    if (!uitgesteld_.actief && (bewerking_ == '+' || bewerking_ == '-')
        && (laatsteToets_ == '*' || laatsteToets_ == '/')) {
        // The addition waits until the product or quotient that follows it is known; its right operand
        // starts that chain.
        uitgesteld_ = {true, reg_[0], reg_[1], bewerking_};
        reg_[0] = reg_[1];
        reg_[1] = "0";
        return;
    }
    VoerUit();
    // A further * or / only extends the chain, so the addition keeps waiting: 2+3*4*5= reaches 60
    // first and then 62. If the chain failed, the second VoerUit returns at once and the error
    // stands.
    if (uitgesteld_.actief && (toets == '+' || toets == '-' || toets == '=')) {
        reg_[1] = reg_[0];
        reg_[0] = uitgesteld_.links;
        bewerking_ = uitgesteld_.bewerking;
        uitgesteld_ = {};
        VoerUit();
    }
}

// Any exception while reading ends here as error Onbekend; after false, a and b must not be used.
bool TRekenKern::LeesRegisters(long double& a, long double& b)
{
    try {
        a = StrToFloatNL(reg_[0]);
        b = StrToFloatNL(reg_[1]);
        return true;
    } catch (...) {
        fout_ = Fout::Onbekend;
        return false;
    }
}

// Beyond the limit register 0 keeps its previous text, and only the error is set.
void TRekenKern::SchrijfUitkomst(long double waarde)
{
    if (std::fabs(waarde) > kGrens)
        fout_ = Fout::TeGroot;
    else
        SchrijfExtended(waarde);
}

void TRekenKern::SchrijfExtended(long double waarde)
{
    // Extended precision carries 18 significant digits; the digits beyond them are written as zeros, so
    // that 100 times 2,20371 reads 220,371 and not 220,370999...
    int decimalen = 17;
    // For 220,371 the logarithm rounds down to 2, which leaves 15 decimals: with three whole
    // digits that makes 18. Zero has no logarithm and keeps 17.
    if (waarde != 0)
        decimalen = 17 - static_cast<int>(std::floor(std::log10(std::fabs(waarde))));
    // Tiny values would ask for more decimals than the register holds; the upper bound also keeps
    // the count of zeros appended below from going negative.
    decimalen = std::clamp(decimalen, 0, 30);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimalen, waarde);
    std::string tekst = buffer;
    if (tekst.find('.') == std::string::npos)
        tekst += '.';
    tekst.append(30 - decimalen, '0');
    for (char& c : tekst)
        if (c == '.')
            c = ',';
    reg_[0] = tekst;
}

void TRekenKern::VoerUit()
{
    // The first error stands: nothing is calculated or overwritten after it.
    if (fout_ != Fout::Geen)
        return;
    // Two texts without a comma are calculated exactly as whole numbers. A division with a
    // remainder switches to the decimal path below: 6/3 gives 2 here, 5/2 goes on and gives 2,5.
    integerModus_ = !HeeftKomma(reg_[0]) && !HeeftKomma(reg_[1]);
    const char op = bewerking_;
    if (integerModus_ && op != 'H' && op != 'L' && op != '=') {
        int32_t a = 0, b = 0;
        if (!StrToIntCheck(reg_[0], a) || !StrToIntCheck(reg_[1], b)) {
            fout_ = Fout::Onbekend;
        } else if (op == '/' && b == 0) {
            fout_ = Fout::DelingDoorNul;
        } else if (op == '/' && a % b != 0) {
            integerModus_ = false;
        } else {
            const double benadering = op == '+'   ? double(a) + b
                                      : op == '-' ? double(a) - b
                                      : op == '*' ? double(a) * b
                                                  : double(a) / b;
            // The operands fit in 32 bits but the result may not: 50000*50000 is 2500000000 and
            // becomes TeGroot. The exact value is therefore worked out in 64 bits.
            if (std::fabs(benadering) > kGrens) {
                fout_ = Fout::TeGroot;
            } else {
                const int64_t exact = op == '+'   ? int64_t(a) + b
                                      : op == '-' ? int64_t(a) - b
                                      : op == '*' ? int64_t(a) * b
                                                  : int64_t(a) / b;
                reg_[0] = std::to_string(exact);
            }
        }
    }
    // H and L get here only when a register has a comma; otherwise they leave the number as it is.
    if (!integerModus_ && fout_ == Fout::Geen && op != '=') {
        long double a = 0, b = 0;
        if (LeesRegisters(a, b)) {
            long double uitkomst = a;
            bool schrijf = true;
            switch (op) {
            case '+': uitkomst = a + b; break;
            case '-': uitkomst = a - b; break;
            case '*': uitkomst = a * b; break;
            case '/':
                if (b == 0) {
                    fout_ = Fout::DelingDoorNul;
                    schrijf = false;
                } else {
                    uitkomst = a / b;
                }
                break;
            // Up and down to a whole number are ceiling and floor, also for negative numbers and small
            // fractions.
            case 'H': uitkomst = std::ceil(a); break;
            case 'L': uitkomst = std::floor(a); break;
            default: break;
            }
            if (schrijf)
                SchrijfUitkomst(uitkomst);
        }
    }
    actief_ = 0;
    Toon(true);
}

// Bewerkingstoets first finishes an open calculation, so in the plain method 50+50 becomes 100.
// The rate then serves as second operand: F makes 100*2,20371 = 220,371.
void TRekenKern::Omrekenen(char bewerking)
{
    Bewerkingstoets(bewerking);
    reg_[1] = KoersTekst();
    VoerUit();
    nieuwGetal_ = true;
    // The rate and the operation stay in place, so the released state is what keeps Plak from
    // converting the result a second time.
    knoppenLos_ = true;
}

void TRekenKern::Toon(bool naBerekening)
{
    if (fout_ == Fout::Geen) {
        std::string s = reg_[actief_];
        const bool negatief = !s.empty() && s[0] == '-';
        if (negatief)
            s.erase(0, 1);
        // Nine whole digits are the most in either mode, so 1234567890 is TeGroot although it lies
        // below kGrens.
        if (integerModus_) {
            if (s.size() > 9)
                fout_ = Fout::TeGroot;
        } else if (const auto komma = s.find(','); komma != std::string::npos && komma + 1 > 10) {
            fout_ = Fout::TeGroot;
        }
        if (fout_ == Fout::Geen) {
            // The text is cut, not rounded: 2/3 shows 0,66666666 while the register keeps more
            // digits.
            if (s.size() > 10)
                s.resize(10);
            // Only results lose their trailing zeros; a typed 1,50 stays as typed. The comma test
            // keeps 100 from shrinking to 1.
            if (naBerekening && HeeftKomma(s)) {
                while (s.back() == '0')
                    s.pop_back();
                if (s.back() == ',')
                    s.pop_back();
            }
            display_ = negatief ? "-" + s : s;
            return;
        }
    }
    display_ = FoutTekst(fout_);
}

void TRekenKern::StartMetWaarde(char bewerking, const std::string& tekst)
{
    if (bewerking == 0)
        return;
    // Only the reader's canonical value comes in (anything else starts from 0): the registers hold texts the keys
    // built and such values, so that reading them (LeesRegisters, VoerUit) never reads a user's text itself.
    std::string waarde = Getrimd(tekst);
    if (waarde.empty() || waarde == "-" || !IsCanoniekGetal(waarde, kRegisterDecimalen))
        waarde = "0";
    reg_[0] = waarde;
    actief_ = 0;
    // The next digit belongs in register 1; with the flag set it would go through WisAlles and
    // lose this value. Toon runs first because the operation key does not refresh the display by
    // itself.
    nieuwGetal_ = false;
    Toon();
    Bewerkingstoets(Gewoon(static_cast<char>(std::toupper(static_cast<unsigned char>(bewerking)))));
}

void TRekenKern::ZetWetenschappelijk(bool waarde)
{
    wetenschappelijk_ = waarde;
    WisAlles();
}

void TRekenKern::Plak()
{
    // An open operation is finished as if "=" were pressed, so 2+3 pastes 5.
    if (!knoppenLos_) {
        Methode('=');
        knoppenLos_ = true;
    }
    nieuwGetal_ = true;
    if (fout_ != Fout::Geen) {
        Beep();
        return;
    }
    // The shown text is handed over, not the longer register.
    plakTekst_ = display_;
    einde_ = Einde::Ok;
}

// Keeps the number as displayed; a shown 0 or an error empties the memory instead.
void TRekenKern::GeheugenBewaar()
{
    if (fout_ == Fout::Geen && display_ != "0") {
        geheugen_ = display_;
        nieuwGetal_ = true;
    } else {
        geheugen_.clear();
    }
}

void TRekenKern::GeheugenTerug()
{
    if (geheugen_.empty())
        return;
    // As if keyed: the shown number deleted, then the memory's digits typed.
    while (reg_[actief_] != "0")
        Invoer('\b');
    // Calling Invoer rather than Toets avoids the clearing of a new number, so a left operand
    // survives: 5+ followed by MR fills register 1.
    nieuwGetal_ = false;
    for (char c : geheugen_)
        if ((c >= '0' && c <= '9') || c == ',')
            Invoer(c);
    // The loop above skips the minus, so the sign is set once the digits stand.
    if (geheugen_[0] == '-')
        Invoer('M');
    nieuwGetal_ = true;
}

// Borrows the registers for the sum and then restores what VoerUit changes, so the calculation in
// progress is undisturbed. With 5 in memory and 2,5 shown, the memory becomes 7,5; if the sum
// fails, it keeps its old value and the error is dropped.
void TRekenKern::GeheugenPlus()
{
    if (fout_ != Fout::Geen || display_ == "0")
        return;
    const std::string r0 = reg_[0], r1 = reg_[1];
    const int actief = actief_;
    const char bewerking = bewerking_;
    const bool integerModus = integerModus_;
    const std::string display = display_;
    reg_[0] = geheugen_.empty() ? "0" : geheugen_;
    reg_[1] = display_;
    bewerking_ = '+';
    VoerUit();
    if (fout_ == Fout::Geen)
        geheugen_ = display_;
    fout_ = Fout::Geen;
    reg_[0] = r0;
    reg_[1] = r1;
    actief_ = actief;
    bewerking_ = bewerking;
    integerModus_ = integerModus;
    display_ = display;
}

void TRekenKern::GeheugenWis()
{
    geheugen_.clear();
}

} // namespace halvorin
