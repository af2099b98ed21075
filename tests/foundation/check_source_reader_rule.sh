#!/usr/bin/env bash
# The source check's rule of the one reader, run on a small tree of its own: a new road that hands a field's, an
# editor's or a cell's text to a number routine fails it, named by file and line; the same text read by the reader
# passes, and so does the reader's own file.
set -uo pipefail
bron=$(cd "$(dirname "$0")/../.." && pwd)
boom=$(mktemp -d)
trap 'rm -rf "$boom"' EXIT
mkdir -p "$boom/scripts" "$boom/src/screens/ui" "$boom/src/foundation"
cp "$bron/scripts/check-source" "$boom/scripts/"

fout=0
verwacht() {   # verwacht <naam> <0|1> <text that the output holds>
    local naam=$1 code=$2 tekst=$3 uit rc
    uit=$(bash "$boom/scripts/check-source" 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! grep -qF -- "$tekst" <<<"$uit"; then
        echo "FAIL $naam: exit $rc (expected $code), output:"; echo "$uit"; fout=1
    else
        echo "ok   $naam"
    fi
}

cat > "$boom/src/screens/ui/gelezen.cpp" <<'CPP'
int Breedte(QLineEdit* veld)
{
    const TWaardeLezing lezing = LeesWaarde(VanQString(veld->text()), {valPosInt, 0, 3, {}});
    return lezing.Gelezen() && !lezing.Waarde.empty() ? std::stoi(lezing.Waarde) : 0;
}
CPP
verwacht "a field read by the reader passes" 0 ""

cat > "$boom/src/screens/ui/nieuw.cpp" <<'CPP'
int Dagen(QLineEdit* veld)
{
    return veld->text().toInt();
}
CPP
verwacht "a field's text to toInt fails" 1 "src/screens/ui/nieuw.cpp:3:"
rm "$boom/src/screens/ui/nieuw.cpp"

cat > "$boom/src/screens/ui/nieuw.cpp" <<'CPP'
long double Bedrag(TKolomGrid& grid)
{
    const std::string tekst = grid.GetCells(1, 2);
    return StrToFloatNL(tekst);
}

long double Ander(const std::string& tekst)
{
    return StrToFloatNL(tekst);
}
CPP
verwacht "a cell's text kept in a variable and read by StrToFloatNL fails" 1 "src/screens/ui/nieuw.cpp:4:"
if bash "$boom/scripts/check-source" 2>&1 | grep -qF "nieuw.cpp:9:"; then
    echo "FAIL the same name in the next function holds no cell's text"; fout=1
fi
rm "$boom/src/screens/ui/nieuw.cpp"

# The roads past the plain rule, each in a file of its own: the check names the line.
geval() {   # geval <naam> <line> ; the file's text on stdin
    cat > "$boom/src/screens/ui/geval.cpp"
    verwacht "$1" 1 "src/screens/ui/geval.cpp:$2:"
    rm "$boom/src/screens/ui/geval.cpp"
}
geval "the text a signal hands a slot, to toInt" 4 <<'CPP'
void Koppel(QComboBox* punten)
{
    QObject::connect(punten, &QComboBox::textActivated, [](const QString& tekst) {
        ZetPunten(tekst.toInt());
    });
}
CPP
geval "a helper that returns a field's text, then toInt" 4 <<'CPP'
QString Invoer(QLineEdit* veld) { return veld->text(); }
int Dagen(QLineEdit* veld)
{
    return Invoer(veld).toInt();
}
CPP
geval "a cell's text passed on through a second variable" 5 <<'CPP'
long double Bedrag(TKolomGrid& grid)
{
    const std::string tekst = grid.GetCells(1, 2);
    const std::string kopie = tekst;
    return StrToFloatNL(kopie);
}
CPP
geval "a bare stoi" 3 <<'CPP'
int Jaar(QLineEdit* veld)
{
    return stoi(veld->text().toStdString());
}
CPP
geval "sscanf" 4 <<'CPP'
int Maand(QLineEdit* veld)
{
    int maand = 0;
    std::sscanf(veld->text().toLatin1().constData(), "%d", &maand);
    return maand;
}
CPP
geval "a renamed wrapper of StrToFloatNL" 7 <<'CPP'
long double LeesBedragTekst(const std::string& s)
{
    return StrToFloatNL(s);
}
long double Totaal(QLineEdit* veld)
{
    return LeesBedragTekst(VanQString(veld->text()));
}
CPP

cat > "$boom/src/screens/ui/nieuw.cpp" <<'CPP'
long double Bedrag(TKolomGrid& grid)
{
    const std::string tekst = grid.GetCells(1, 2);
    return StrToFloatNL(tekst);
}
CPP
mv "$boom/src/screens/ui/nieuw.cpp" "$boom/src/foundation/value_reader.cpp"
verwacht "the reader's own file is allowed" 0 ""
exit $fout
