/*
 * Ties the numbered slots of the return to text names, in both directions. WaardeNaam goes from an
 * array and an index to a name by a binary search in a constant table, and WaardePlek goes from a
 * name back to its array and index through a map that it builds once by calling WaardeNaam slot by
 * slot. The fields in kNawBedrijf and kNawBezoekAdres join that map with names of their own.
 * Nothing here reads or writes the amounts of a return; the one piece of state is the map, filled
 * on the first lookup.
 */
#include "returnmodel/value_names.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

namespace halvorin {

namespace {

// One line of a name table: a slot number and the name that belongs to it. The tables leave out
// slots without a name, which is why the number is stored with each line and does not follow from
// its position; in kStringsNamen just below, slot 4 is the first line and slot 6 the second. The
// binary search in Zoek relies on the order by Index, so a line put in the wrong place can hide
// itself and others from a lookup.
struct TNaamRegel {
    // Counts from 1, as the loop in WaardePlek does, and must stay within the limit that
    // WaardeNaam sets for the array, or the line is not found.
    int Index;
    // Points at a string literal, so nothing has to be freed. The spelling, capitals included, is
    // the key that WaardePlek accepts, apart from spaces at the end, which Zoek removes.
    const char* Naam;
};

// Each table is sorted by index.
constexpr TNaamRegel kStringsNamen[] = {
    {4, "_fiscnr"}, {6, "P_Pincode"}, {7, "_be_boekjaar"}, {8, "_ei_boekjaar"}, {9, "_afwijk1"},
    {10, "_afwijk2"}, {11, "_inspectieOud"}, {13, "_perAanloop"}, {14, "_perAanloop2"},
    {16, "_omschrFunctioneel"}, {17, "P_datumAFmeldenUitstel"}, {18, "S_eldersValuta"},
    {19, "S_FunctiValuta"}, {24, "_Hoofdactiviteit"}, {28, "_EVCLand"}, {31, "_PostStraatPostbus"},
    {32, "_PostHuisNr"}, {33, "_PostHuisNr2"}, {34, "_PostPostcode"}, {35, "_Postplaats"}, {36, "_PostLand"},
    {37, "_Ond_AchterNaam"}, {38, "_Ond_Functie"}, {41, "_Ond_Telefoon"}, {42, "_Ond_Datum"},
    {44, "_Ond_Voorletter"}, {45, "_Ond_Tussen"},
};

// The limit in WaardeNaam for this array is 100, though the table stops at 63; the other slots
// give an empty name and so get no key in the map.
constexpr TNaamRegel kExtraTekstenNamen[] = {
    {41, "r_verliesJaar1"}, {55, "r_valutacode_s"}, {56, "r_valutacode_s_vj"}, {63, "r_InvOndernem"},
};

// The values behind these names are texts, and not all of them are a plain yes or no: the tax
// calculation keeps "a", "b" or "n" in slot 76, and slot 143 is tested for "v" as well as "j".
// BerekenBelastbaarBedrag derives slot 144 from slot 143, turning "v" into "j", so the two names
// are not interchangeable.
constexpr TNaamRegel kJaNeeNamen[] = {
    {2, "jn_Houdster"}, {3, "jn_KoppelPMV"}, {4, "jn_beleg"}, {5, "jn_verzek"}, {6, "jn_stelsel"},
    {7, "jn_pensioen"}, {8, "jn_Vergoeding"}, {9, "jn_pensioenMinder"}, {10, "jn_vordering"},
    {11, "jn_vervreemding"}, {12, "jn_AfgVerm"}, {13, "Jn_FiscaleEenheid"},
    {14, "jn_benodigdeDocumentenModelB"}, {15, "Jn_modelBGeldtmaarIsLeeg"}, {17, "jn_spINv"},
    {18, "jn_spDesBy"}, {19, "jn_ActGewijz"}, {20, "Jn_spDochtersx"}, {23, "jn_spAandeel"}, {26, "jn_afwijk"},
    {27, "jn_Art15_18Art36_38NietToep"}, {28, "jn_SpecObGezien"}, {29, "jn_bentubank"},
    {30, "jn_Rab_belangenwijziging"}, {57, "jn_Artikel10bijverbondenLichaam"}, {58, "jn_functioneel_S"},
    {59, "jn_functioneel_S_VJ"}, {60, "jn_ontvoeging"}, {61, "jn_wijzverdeel"}, {62, "jn_willafsch"},
    {63, "Jn_InvestHir"}, {65, "JN_InvestGerecht"}, {66, "jn_Transparant"}, {67, "jn_Tegenbewijs"},
    {68, "jn_RADV"}, {70, "jn_functioneel"}, {71, "Indicator_boekjaar"}, {72, "jn_eurokeus"},
    {73, "jn_AfzienVerrGezMethode"}, {74, "jn_AftrekValutaverlies"}, {75, "jn_VerrBelastingLaAgBelWinst"},
    {76, "PrintVerzendEldersBelast"}, {77, "jn_CompenserendeHeffing"}, {78, "jn_GobainBesluit"},
    {81, "jn_GeendrempelEiMI"}, {82, "jn_GeenDrempelDesinvestering"}, {83, "jn_BeginvermAfWijkt"},
    {86, "jn_earn_outregeling"}, {87, "jn_fiscale_eenheid"}, {88, "jn_expliciete_uitspraak"},
    {89, "jn_BijlageDochters"}, {90, "jn_BijlageInvAftrek"}, {92, "jn_BijlageVerdelKap"},
    {100, "jn_Art15vpb_Base"}, {101, "jn_Art15vpb_1"}, {102, "jn_Art15vpb_2"}, {103, "jn_Art15vpb_3"},
    {104, "jn_Art15vpb_4"}, {105, "Jn_Art15ahb"}, {106, "jn_Art15vpb_6"}, {107, "jn_Art15vpb_7"},
    {108, "jn_Art15vpb_8"}, {109, "jn_Art15vpb_9"}, {110, "jn_Art15vpb_10"},
    {111, "JN_VoortwentelenSaldiArt17_4Besluit"}, {112, "Jn_VoortSaldiFusie"}, {113, "jn_APVIngebracht"},
    {114, "jn_APVAandeelhouder"}, {115, "jn_APVTransacties"}, {122, "jn_spModelC"}, {130, "jn_Houdsterwinst"},
    {131, "Jn_InnovatieBoxforfaitInput"}, {132, "jn_InnovatieBox"}, {134, "Jn_InnovatieBoxforfaitVerzend"},
    {135, "jn_WilAfschrijv"}, {136, "Jn_InnovatieBoxSamenwerkingsverband"}, {137, "jn_HerInv"},
    {138, "jn_Testbelast"}, {139, "jn_GebruikValuta"}, {140, "jn_AnyReserve"},
    {141, "cjn_VerruimingVerliesverr"}, {142, "jn_VorigJaarsturen"}, {143, "jn_Belangenwijziging"},
    {144, "jn_BelangenwijzigingVerzend"}, {145, "cjn_investeringsregelingen"}, {146, "Jn_afdrukVAopAangifte"},
    {147, "jn_InnovatieboxVaststellingsovereenkomst"}, {148, "Jn_InnovatieboxTijdBerekeningGebrokenBOekjaar"},
    {149, "jn_cbiljetkeus"}, {150, "jn_CBiljetMeesturenJaarstuk"}, {173, "jn_mkbverlaging"},
    {175, "Antw_TAAL"}, {176, "jn_wachtOpAkkoordKlant"}, {177, "Antw_HoeAkkoordKlant"},
    {178, "Antw_VerzendenVia"}, {179, "jn_Vergrendel"}, {180, "Jn_geconverteerdUitVUV"},
    {181, "Jn_FV_Onwaarschijnlijk"},
};

// Serves both VpArray and VpVjArray, so a new or changed line takes effect for the two at once.
// The name for slot 373 has a space at its end, which Zoek strips; a key is therefore written
// without it. Prefixes are spelled in several ways, such as Vp_Rab_, Vp_rab_ and vp_rab_, and
// since lookups compare capitals exactly, a key must copy the spelling of its line.
constexpr TNaamRegel kVpNamen[] = {
    {1, "_IVA_KostAandeel"}, {2, "_IVA_KostOntwik"}, {3, "_IVA_Concess"}, {4, "_IVA_Goodwill"},
    {5, "_IVA_VoorBetald"}, {6, "_IVA_Overig"}, {8, "_MVA_Terrein"}, {9, "_MVA_Machines"},
    {10, "_MVA_Invent"}, {11, "_MVA_Autos"}, {12, "_MVA_Uitvoer"}, {13, "_MVA_Overige"}, {14, "_FVA_DeelBin"},
    {15, "_FVA_DeelBuit"}, {16, "_FVA_VordDeelMaat"}, {18, "_FVA_VordAandHoud"}, {19, "_FVA_VordOverige"},
    {20, "_FVA_Overige"}, {21, "_VOO_Grond"}, {22, "_VOO_OndWerk"}, {23, "_VOO_GerProd"},
    {24, "_VOO_BetVoor"}, {25, "_VOR_OmzetBel"}, {26, "_VOR_HandDebt"}, {27, "_VOR_AandHoud"},
    {28, "_VOR_DeelMaat"}, {30, "_VOR_OverlAct"}, {31, "_VOR_VorVPB"}, {32, "_VOR_Overige"},
    {33, "_EFF_Effecten"}, {34, "_LQM_Bank"}, {35, "_LQM_Overige"}, {36, "_OVM_gestortKap"},
    {37, "_OVM_infKapitaal"}, {38, "_OVM_Agio"}, {39, "_OVM_WinstRes"}, {40, "_VZN_Oudedag"},
    {41, "_VZN_Garantie"}, {42, "_VZN_LijfRente"}, {43, "_VZN_Pensioen"}, {44, "_VZN_VUT"},
    {45, "_VZN_Milieu"}, {46, "_VZN_Overige"}, {48, "_SCH_OndhandLening"}, {49, "_SCH_ConvertLening"},
    {50, "_SCH_Obligaties"}, {51, "_SCH_KredietInstel"}, {52, "_SCH_Leveranciers"}, {53, "_SCH_Deelnemingen"},
    {55, "_SCH_Aandeelhouder"}, {56, "_SCH_VPB"}, {57, "_SCH_LoonBelast"}, {58, "_SCH_PremieVerz"},
    {59, "_SCH_OmzetBelast"}, {60, "_SCH_OverlPassiva"}, {61, "_SCH_Overige"}, {62, "_SCH_GroupsMijLong"},
    {63, "_SCH_ParticipLong"}, {64, "_SCH_OverigeLang"}, {90, "_RES_Opwaard"}, {91, "_RES_HerbelegInst"},
    {92, "_RES_Afronding"}, {93, "_RES_KostNeg"}, {96, "_RES_Herinvest"}, {97, "_RES_Compartiment"},
    {98, "_RES_Herbested"}, {99, "_RES_Overige"}, {102, "_winstres_exBel"}, {103, "_CFoud1_Overrule"},
    {114, "_winstres_Vooraf"}, {115, "_gebruikDitVerlies"}, {116, "_RES_Herwaardering"},
    {117, "_RES_WetEnStat"}, {120, "_OPB_Kwijtwinst"}, {121, "_OPB_NetOmzet"}, {122, "_OPB_WijzVoorraden"},
    {123, "_OPB_GeactProd"}, {124, "_OPB_VordDeeln"}, {126, "_OPB_VordAandeel"}, {127, "_OPB_RenteBank"},
    {128, "_OPB_OvrVordering"}, {129, "_OPB_ResDeelBinnen"}, {130, "_OPB_ResDeelBuiten"},
    {131, "_OPB_OntvangDivid"}, {132, "_OPB_WaardMeerVord"}, {133, "_OPB_WaardMeerAct"},
    {134, "_OPB_BizWaardVAct"}, {135, "_OPB_WaardMeerEffec"}, {136, "_OPB_Overige"},
    {137, "_KGH_GrondInPrijs"}, {138, "_KGH_UitbesWerk"}, {139, "_KPR_Lonen"}, {140, "_KPR_SocLast"},
    {141, "_KPR_Pensioen"}, {142, "_KPR_Overige"}, {143, "_KPR_OntUitkeer"}, {144, "_AFS_Goodwill"},
    {145, "_AFS_OvergImmatVA"}, {146, "_AFS_Terrein"}, {147, "_AFS_Machines"}, {148, "_AFS_Invent"},
    {149, "_AFS_Autos"}, {150, "_AFS_Overige"}, {152, "_OVK_Autos"}, {153, "_OVK_Huisvesting"},
    {154, "_OVK_Onderhoud"}, {155, "_OVK_VerkoopKost"}, {156, "_OVK_SchuldDeel"}, {157, "_OVK_SchuldAand"},
    {158, "_OVK_SchuldRente"}, {159, "_OVK_WaMinVord"}, {160, "_OVK_WaMinActiva"}, {161, "_OVK_BizWaMinAct"},
    {162, "_OVK_WaMinEffect"}, {163, "_OVK_NegResBinn"}, {164, "_OVK_NegResBuit"}, {165, "_OVK_Andere"},
    {166, "_BBA_Boekwinst"}, {167, "_BBA_Voor"}, {168, "_BBA_Ovr"}, {171, "_BuitLastHerin"},
    {172, "BuitLastBoekverlies"}, {173, "_BuitLastNut"}, {174, "_BuitLastOvr"}, {175, "_RUD_ResDeelneem"},
    {176, "_Voordelen"}, {181, "_VL_Dj1VerliesDitjaar"}, {182, "_SomNogResterendVerliesDochtersBijFeCF"},
    {184, "_BelastBaarVorigJaar"}, {205, "vp_mkr_tellerBerekendeFactor"},
    {206, "vp_mkr_noemerBerekendefactor"}, {207, "vp_mkr_RenteGeldleningen"}, {208, "vp_mkr_LeverageRation"},
    {209, "vp_mkr_RenteUitRation"}, {210, "vp_mkr_NietAftrekbareRente"}, {211, "vp_mkr_berekendeFactor"},
    {214, "_verrekendVorigjaar"}, {230, "_InvOndernem"}, {244, "_resteertVorigjaar"}, {246, "_CFoud3"},
    {251, "Vp_SomTeVerrekenenRenteDochtersRABBijFeCF"}, {252, "Vp_FouteFInummersRAB"},
    {253, "Vp_SomRenteDochtersRAB"}, {254, "Vp_fouteDatumRAB"}, {255, "Vp_SOmResteertDochtersRAB"},
    {259, "Vp_Rab_RenteInNeutraliserendeHybride"}, {260, "Vp_Rab_RenteInObjectVrijstelling"},
    {261, "Vp_Rab_somkostenschulden"}, {262, "Vp_Rab_somopbrengsten"}, {263, "Vp_Rab_somAfschrijvingen"},
    {264, "Vp_Rab_Corrkostenschulden"}, {265, "Vp_Rab_CorrOpbrengsten"}, {266, "Vp_Rab_Corrafschrijvingen"},
    {267, "Vp_Rab_GeactiveerdeRenteSaldo"}, {268, "Vp_Rab_RenteAlsBedoeldIn10a"},
    {269, "Vp_Rab_vergoedingen10b"}, {272, "Vp_rab_saldoKosten"}, {273, "Vp_rab_saldoOpbrengsten"},
    {274, "Vp_rab_SaldoRenten"}, {275, "Vp_rab_GecorrigeerdeWinst"}, {276, "Vp_rab_WinstUItgangspunt"},
    {277, "Vp_rab_Afwaardering"}, {278, "Vp_rab_GecorrigeerdeWinstA30Procent"},
    {279, "Vp_rab_WettelijkBedragFV"}, {280, "_WinstDel"}, {281, "_NietAfCoop"}, {282, "_AftrekCoop"},
    {283, "_29"}, {285, "_30"}, {287, "_BelCom"}, {288, "_AfBelCom"}, {289, "_31"}, {291, "_Tantiem"},
    {292, "_AfTantiem"}, {293, "_32"}, {295, "_VerKap"}, {296, "_AfVerKap"}, {297, "_33"}, {299, "_34"},
    {300, "_35a"}, {304, "_35b"}, {305, "_35c"}, {306, "_35"}, {307, "_35a1"}, {308, "_35a2"},
    {309, "_Belmin35a1"}, {310, "_TijdAandeel"}, {311, "_AandeelKost"}, {312, "vp_Rab_RuimteBijWisseling"},
    {314, "vp_scheepvrtBT"}, {315, "vp_rab_HoogsteBEdrag"}, {316, "vp_rab_NietAftrekBareRente"},
    {317, "vp_rab_NegatiefVerschil"}, {318, "vp_rab_gestaldeRente"},
    {319, "vp_rab_verrekenbareGestaldeRente"}, {320, "vp_des_DesAF"}, {322, "vp_InvTotaalNedKST"},
    {323, "vp_invTotaalAntKST"}, {324, "vp_MilieuEnergie"}, {325, "vp_drempelall"}, {326, "vp_drempeleen"},
    {327, "vp_rab_TeStallenOudeRente"}, {328, "vp_rab_Saldo"}, {329, "CorrectieVpbVorigjaar"},
    {330, "vp_GuldenEuro"}, {331, "vp_rab_TeStallenRenteTotaal"}, {332, "vp_StondUitOudJaar"},
    {333, "vp_des_TotDes"}, {334, "vp_rekenbetaaldVJ"}, {335, "vp_inv_totAfVorjDj"},
    {336, "vp_inv_afVorVolg"}, {337, "vp_inv_VolAf"}, {338, "vp_inv_NedAfVorjdj"},
    {339, "vp_inv_antilAfVorjdj"}, {340, "vp_inv_VolgjaarGewoon"}, {341, "_BelegingInstell"},
    {357, "Omrekening"}, {359, "DeelBinBuitRest"}, {361, "vp_rab_BijVoorrangNietAftrekbaar"},
    {362, "vp_rab_RestantNietAftrekbaarGeactiveerd"}, {363, "vp_rab_Voorrangrente"},
    {364, "vp_rab_RestantNietAftrekbaar"}, {365, "vp_Rab_GeactiveerdeRenteInitieel"},
    {366, "vp_Rab_GeactiveerdeRenteCorrectie"}, {367, "vp_Rab_GeactiveerdeRenteAfschrijvingInitieel"},
    {368, "vp_Rab_GeactiveerdeRenteAfschrijvingCorrectie"}, {369, "vp_rab_DeelVoorBelangenwijzigingInput"},
    {370, "vp_rab_DeelnaBelangenwijzigingInput"}, {371, "vp_rab_DeelVoorBelangenwijzigingVerzend"},
    {372, "vp_rab_DeelNaBelangenwijzigingVerzend"}, {373, "vp_rab_DeelNaVerzendOfStandaard "},
    {388, "aandeelschuld"}, {389, "aandeelvorder"}, {390, "aantalAandeel"}, {391, "AandeelGew"},
    {392, "aandeelPref"}, {393, "aandeelPrior"}, {394, "AandeelTotW"}, {395, "aandeelBEtRente"},
    {396, "aandeelONtRente"}, {397, "AandeelDiv"}, {400, "aandeelNomw_bj"}, {405, "ExternBalans_DJ"},
    {406, "ExternWV_DJ"}, {407, "ExternVPB_DJ"}, {408, "ExternBalans_VJ"}, {409, "ExternWV_VJ"},
    {410, "ExternVPB_VJ"}, {411, "CorrVoordVPB"}, {412, "CorrSchuldVPB"}, {420, "_MVL_Dieren"},
    {421, "_MVL_Plant"}, {422, "_MVL_OvgLandbouw"}, {423, "_VOL_Dieren"}, {424, "_VOL_Bloembol"},
    {425, "_VOL_Champignon"}, {426, "_VOL_VeldInv"}, {427, "_VOL_Overig"}, {430, "_AFA_ProdRecht"},
    {435, "_OPA_Subsidie"}, {436, "_OPA_WerkDerden"}, {437, "_OPA_VoerGeld"}, {440, "_IVL_ProdRecht"},
    {442, "_MVG_Milieu"}, {444, "_MVG_Eigen"}, {445, "_MVG_MetAf"}, {446, "_MVG_NietAf"},
    {451, "_ABG_Milieu"}, {453, "_ABG_Eigen"}, {454, "_ABG_MetAf"},
};

// Serves GwwArray up to slot 150 and GwwVjArray up to slot 50, so the lines after 49 count for the
// first alone. A number that is skipped here can still be in use: tax_computation.cpp fills G[41],
// G[50] and G[142], for which WaardeNaam gives an empty text and WaardePlek has no key.
constexpr TNaamRegel kGwwNamen[] = {
    {3, "Imm"}, {4, "Mat"}, {5, "FinV"}, {6, "Voorr"}, {7, "Vord"}, {8, "Eff"}, {9, "Liq"}, {10, "FiOv"},
    {11, "Voorzien"}, {12, "Schuld"}, {14, "Totac"}, {15, "totPas"}, {16, "SubPers"}, {17, "BUitBat"},
    {18, "BedOp"}, {19, "KotGr"}, {20, "Perso"}, {21, "AFsch"}, {22, "Ovkost"}, {23, "BuitRes"},
    {24, "SaldoFWB"}, {25, "TotLast"}, {26, "ResNorm"}, {27, "VerschilBalans"}, {28, "BuitLas"},
    {29, "VerschilSFW"}, {36, "BuitBronBElastNaLandencheckTotaal"},
    {37, "BuitBronbelastNietVerrekenbaarTotaal"}, {39, "_TotNietaf"}, {40, "BuitenLandseWinstPLUS"},
    {42, "BuitenlandseWinstVerrekend"}, {43, "BuitenlandseWinstResteert"},
    {44, "MaximeerTaxVrijstellingswinst"}, {45, "ResteertVoorBronbelastingEURO"},
    {46, "ResteertVoorBronbelastingFunctioneel"}, {47, "BuitBronBElastIngevuld"},
    {48, "BuitBronBElastNaLandencheckNormaalS"}, {49, "el_noemerFunctioneel"},
    {51, "BuitBronbelastInkomenNormaals"}, {52, "BuitBronbelastNaMaxEvenredigheidNormaal"},
    {53, "BuitBronbelastNaMaxEvenredigheidTotaal"}, {54, "BuitBronbelastNietVerrekenbaarEvenredigheidTotaal"},
    {56, "BuitBronbelastNietVerrekenbaarTekortTax"}, {57, "BelastingDrukInNederland"},
    {59, "BuitbronBelastTotaalDisplayEuro"}, {60, "ResteertVoorLaagbelast"},
    {63, "BuitBronbelastInkomenTotaal"}, {64, "BuitBronbelastInkomenROYALTIE"},
    {65, "BuitBronBElastIngevuldROYALTIE"}, {66, "BuitBronBElastNaLandencheckroyaltie"},
    {67, "BuitBronbelastMaximaalEvenredigheidNormaal"}, {68, "BuitBronbelastMaximaalEvenredigheidRoyaltie"},
    {69, "BuitBronBElastingSomVoorschermEuro"}, {70, "VerschilAand_BJ"}, {71, "VerschilBel"},
    {75, "verschilAand"}, {77, "VerschilDeelnBal"}, {78, "VErschilDeelnVoor"}, {81, "IngVast"},
    {82, "ingAlg"}, {83, "INgBalDj"}, {84, "INgBalVj"}, {85, "INgWinstDj"}, {86, "IngWInstVj"},
    {87, "INgVerlies"}, {88, "ingAlgGeg"}, {89, "INgNietAF"}, {90, "INgBelBaar"}, {91, "INgBelast"},
    {92, "INgSchat"}, {93, "INgOpsom"}, {94, "IngSpecBuitBron"}, {95, "ingSpec2x"}, {96, "IngSpec3"},
    {97, "INgSpec4"}, {98, "INgBijlOpg"}, {99, "VerschilAo"}, {100, "VerschilAs"}, {101, "SaldoDeelnVoor"},
    {102, "SaldoDeelnVorder"}, {103, "JaarstukSchuldAandeelDeelneem"},
    {104, "JaarstukVorderingAandeelDeelneem"}, {105, "JaarstukBetRenteAandeelDeelneem"},
    {106, "JaarstukOntvRenteAandeelDeelneem"}, {107, "CorrectieBalans"}, {108, "CorrectieVoordeel"},
    {109, "CorrectieVorder"}, {110, "CorrectieSchuld"}, {111, "CorrectieBetRente"},
    {112, "CorrectieONtvRente"}, {113, "VerschilVorder"}, {114, "VerschilSchuld"}, {115, "VerschilBetRente"},
    {116, "VerschilOntvRente"}, {120, "OudeWinstEvenredigheid"}, {123, "Ver_Verdrag"}, {124, "Ver_Besluit"},
    {125, "ResteertVerdrag"}, {126, "ResteertBesluit"}, {127, "AllocVerdragCR"}, {129, "VerschilHoudster"},
    {131, "INgSpecModelC"}, {132, "IncSpecAPV"}, {133, "INgInnovatieBox"}, {134, "OvrBuitVerlies"},
    {135, "LaagbelasteWinstFunctioneel"}, {136, "LaagbelastVijfprocentInEuro"}, {137, "LaagbelastMaxInEuro"},
    {138, "LaagBelastLaagsteTwee"}, {140, "LaagbelastResultaat"}, {141, "LaagbelastDaadwerkelijkeBelasting"},
    {143, "BuitBronbelastNaMaxEvenredigheidRoyaltie"},
    {144, "BuitBronbelastNietVerrekenbaarEvenredigheidnormaal"},
    {145, "BuitBronbelastNietVerrekenbaarEvenredigheidroyaltie"},
    {146, "BuitBronBElastNaLandencheckTotaalMinStalling"},
};

// These are the slots that the calculations address as B[n]: b_TEBelasten in slot 64 is the result
// of BerekenBelastbaarBedrag and the start of BerekenVerschuldigdeBelasting, and b_naVoorlAanslag
// in slot 57 is the last amount the latter fills. Moving a name to another number changes the slot
// a key leads to, but not the numbers written in those calculations, so the two have to change
// together. Slots 55 and 197 are filled there without having a name.
constexpr TNaamRegel kBiljetNamen[] = {
    {1, "b_Ondverm_eind"}, {2, "b_terugKap"}, {3, "b_Ondverm_Beg"}, {4, "b_StortKap"}, {5, "b_Saldo1d"},
    {6, "b_VermVers"}, {7, "b_nietAft"}, {8, "b_SaldoFW"}, {9, "b_totToe"}, {10, "b_totONt"}, {11, "b_bosb"},
    {12, "b_kwijtScheld"}, {13, "b_winstfusie"}, {15, "b_ovvrij"}, {16, "b_totVrij"}, {17, "b_geldb"},
    {18, "b_gemKost"}, {19, "b_ovKost"}, {20, "b_totNAKL"}, {21, "b_SaldoDeelnemingsvrijstelling"},
    {22, "b_Fictieve"}, {23, "b_vrijgesteldOverheid"}, {24, "b_vermog_KapOntrek"}, {25, "b_AnbiFondswerf"},
    {26, "b_KostBoete"}, {27, "b_KostOverg"}, {28, "b_Fictieveenanbi"}, {29, "vuv_b_BelastbaarBedrag"},
    {30, "b_SaldoVoorControlled"}, {31, "b_saldoVoorRAB"}, {32, "b_rulingWinst"}, {33, "b_PreRulingWinst"},
    {40, "b_SalTO"}, {41, "b_TransRoyalty"}, {42, "b_TransNietAftrek"}, {44, "b_salDeeln"},
    {45, "b_belVoorEl"}, {47, "b_Deelnem1"}, {48, "b_Deelnem2"}, {49, "b_Deelnem3"}, {50, "b_Deelnem4"},
    {51, "b_Deelnem5"}, {52, "b_deelnemArt13lid17"}, {53, "b_Deelnem7"}, {54, "b_Deelnem8"},
    {56, "b_VoorlAanslag"}, {57, "b_naVoorlAanslag"}, {58, "b_belbaarVoorGiften"},
    {59, "b_PosTeBelasten_guldens"}, {60, "b_afgiftNIEUW"}, {61, "b_belwinst"}, {62, "b_ipverlies"},
    {63, "b_VerVerl"}, {64, "b_TEBelasten"}, {65, "b_PosTeBElasten"}, {67, "b_TebelAF1"}, {69, "b_teBElAf3"},
    {70, "b_teBELaf4"}, {71, "b_Tebelaf5"}, {72, "b_SubSaldo"}, {73, "b_BronTeBElasten"},
    {74, "b_BelastingVPB"}, {75, "b_belVoorElFunctioneel"}, {76, "b_eldersEVFunctioneel"},
    {77, "b_el_restantFunctioneelbu"}, {78, "b_ControlledStalling23e2abEuro"}, {79, "b_BelafNormal"},
    {80, "b_belAF1"}, {82, "b_belAf3"}, {83, "b_belaf4"}, {84, "b_belaf5"}, {86, "b_PercAf1"},
    {88, "b_percAF3"}, {89, "b_percAf4"}, {90, "b_percaf5"}, {91, "b_NietVerrekendControlledEuroLimiet3"},
    {92, "b_AlleBelastingVerminderingen"}, {93, "b_TotEldersBruto"}, {94, "b_ToTElders"},
    {95, "b_belNaElders"}, {96, "b_BelNaLaagBelast"}, {97, "B_TeVerrrekenenControlledEuro"},
    {98, "b_TotEldersNietVerrekenbaarDoorTekortTax"}, {99, "b_bel35_3"}, {100, "b_allevoorhef"},
    {101, "xDag"}, {102, "yDag"}, {103, "zDag"}, {104, "qDag"}, {105, "B_BelNaWir"}, {106, "b_kansspel"},
    {107, "b_Dividendbel"}, {108, "b_voorhef"}, {109, "b_teBelREst"}, {110, "b_Belasting"},
    {111, "S_belastbarewinst"}, {112, "s_verliezen"}, {113, "s_belastbaarbedrag"},
    {114, "s_BelastbareGrondslag"}, {115, "s_aftrekElders"}, {118, "s_kansspel"},
    {119, "s_factorFunctioneel"}, {120, "s_koersFunctioneelInput"}, {121, "S_belastbarewinst_vj"},
    {122, "s_verliezen_vj"}, {123, "s_belastbaarbedrag_Vj"}, {124, "s_BelastbareGrondslag_VJ"},
    {125, "s_aftrekElders_Vj"}, {128, "s_kansspel_vj"}, {129, "s_factorFunctioneel_vj"},
    {130, "s_koersFunctioneelInput_vj"}, {131, "s_omzet"}, {132, "s_inkoopwaarde"},
    {133, "s_overig_result_pos"}, {134, "s_afname_reserves"}, {135, "s_Overig_Verschil"},
    {136, "s_Overige_lasten"}, {137, "s_overig_result_neg"}, {138, "s_toename_reserves"},
    {139, "s_overig_Verschil_neg"}, {140, "s_deelnemingsvrij"}, {141, "s_Bruto_winst"}, {142, "s_saldo_bij"},
    {143, "s_Resultaat"}, {144, "s_saldo_af"}, {145, "s_Saldo_winst"}, {147, "b_Rente10a"},
    {148, "b_rente10b"}, {150, "b_rente6d"}, {151, "b_KoersFunctioneel"}, {152, "b_koersfunctioneelinput"},
    {153, "b_BelastFunctioneel"}, {154, "b_BelastIngevuldGuldens"}, {155, "b_NietAfRente"},
    {158, "b_SchermVarRente"}, {159, "b_SaldoNaOctrooi"}, {160, "b_factorFunctioneelInput"},
    {161, "b_KSTaftrekNed"}, {162, "b_KSTaftrekAnt"}, {163, "b_investVorigjr"}, {164, "b_EnergieMilieu"},
    {165, "b_somInvestaftrek"}, {166, "b_desinv"}, {167, "b_saldoinvestaftrekNieuw"},
    {168, "b_ScheepvrtCorrectie"}, {169, "b_teverHoudster"}, {170, "b_inputHoudster"},
    {171, "s_koersFunctioneel"}, {172, "s_koersFunctioneel_Vj"}, {173, "b_InkomenVoorInnovatieForfait"},
    {174, "B_InnovatieboxNietInAanmerking"}, {175, "b_maxInnovatieinkomenINFV"},
    {176, "b_eldersverFunctioneel"}, {177, "b_ScheepvrtJaarstuk"}, {178, "b_invafNEdtest"},
    {179, "b_investAntilTest"}, {180, "b_investVorigjaarTest"}, {181, "b_desinvTest"},
    {182, "b_Culturelegift"}, {183, "b_Gewonegift"}, {184, "b_verhogingCulturelegift"},
    {185, "B_somGiftenNominaal"}, {186, "b_GemaximeerdeGiftenNominaal"}, {187, "b_RuimteGiften"},
    {188, "b_objectvrijstelling"}, {189, "b_verliesbrutering"}, {190, "b_verliesbruteringover"},
    {191, "b_somobjectVerliesContr"}, {193, "b_VOordelenBovenDrempelSamenwerking"},
    {199, "B_InnovatieboxWeerInInAanmerking"}, {200, "B_InnovatieboxSaldoNietInAanmerking"},
    {201, "b_DeelBerekend"}, {202, "b_DeelWentelen"}, {203, "b_DeelVerek"}, {204, "b_EldersDeelEnLaagbelast"},
    {210, "B_ipElders1Evenr"}, {211, "B_ipElders2Bron"}, {212, "B_TeVerrrekenenControlledEuro23e2ab"},
    {213, "b_StallingControlledEuro"}, {216, "b_EldersEvEnr"}, {217, "b_EldersVerBron"}, {219, "b_Royalty"},
    {220, "xb_BuitOntvang"}, {221, "b_BuitBetald"}, {222, "b_BelWinstVoorsplitsing"},
    {223, "b_BelWinstvoorwijziging"}, {224, "b_belwinstNawijziging"}, {225, "b_EliminatieVerliesBoekjaar"},
    {226, "b_InputatieVErliesVorigjaar"}, {227, "b_Verrekenbaarverlies"},
    {228, "b_InputatieVErliesVorigjaarInput"}, {229, "b_VerrekeningBuitenlandsewinst"},
    {230, "b_OverTeBrengenVerrekening"}, {231, "b_totaalVerrekendebelastingOWinst"},
    {232, "b_schermtotaalVerliesBelangen"}, {240, "b_voorlopig1"}, {241, "b_voorlopig2"},
    {242, "b_voorlopig3"}, {243, "b_voorlopig4"}, {244, "b_voorlopig5"}, {245, "b_voorlopig6"},
    {246, "b_voorlopig7"}, {247, "b_voorlopig8"}, {252, "b_belastbaarNaGiften"},
    {253, "b_CBiljetWinstOnroer"}, {254, "b_CbiljetWinstRechtenAandelen"},
    {255, "b_CBiljetWinstSchuldVordering"}, {256, "b_CBiljetWinstWerkBestuurder"},
    {257, "b_CBiljetWinstWerkzaamNoordzee"}, {258, "b_CBiljetWinstOverig"}, {259, "b_CBiljetWinstTotaal"},
    {260, "b_CBiljetWinstVerschil"}, {261, "b_CbiljetAantalBestuurders"},
    {262, "b_CbiljetAantalBestuurdersVerzend"}, {263, "b_cbiljetAantalbestuurdersFout"},
    {271, "b_CbiljetABwinstCalcSpec"}, {273, "b_CbiljetABBelastbareWinst"}, {274, "b_CbiljetABwinstCalc"},
    {275, "b_CbiljetFiscaleWinstZonder"}, {276, "b_SaldoFWuitKapVerg"}, {281, "b_hyb_Aftrek"},
    {282, "b_hyb_Bijtel"}, {283, "b_hyb_Dubbel"}, {284, "b_hyb_saldo"},
};

// The last table that goes into the map, which matters for a name that occurs twice: Schuld is
// slot 20 here and slot 12 in kGwwNamen, and WaardePlek gives the slot in GwwArray for it, because
// that array is entered first. WaardeNaam is not affected and gives Schuld for both slots.
constexpr TNaamRegel kMemoNamen[] = {
    {1, "Stelsel"}, {2, "Pensioen"}, {4, "Vordering"}, {7, "Vergoeding"}, {9, "Willafsch"},
    {11, "Tegenbewijs"}, {12, "Houdsterwinst"}, {19, "xnrbl_ModelC_01"}, {20, "Schuld"}, {23, "Vervreemding"},
    {24, "Earn_outRegeling"}, {25, "Expliciete_Uitspraak"}, {27, "Art15vpb_4"}, {28, "Art15vpb_6"},
    {29, "Art15vpb_7"}, {30, "Art15vpb_8"}, {31, "Art15vpb_9"}, {32, "Art15vpb_10"}, {34, "ToelBalansActiva"},
    {35, "ToelBalansPassiva"}, {36, "ToelResultatenrek"}, {54, "Beleg"}, {55, "Verzekering"},
    {101, "AanmBelang"}, {102, "Waardering"}, {103, "Toelicht"}, {104, "Onderneming"}, {111, "DeelNem1"},
    {133, "KostOverg"}, {135, "Fiscalewinst"}, {150, "KostBoete"}, {151, "NietAftrekbaar"},
    {164, "WijzVerdeel"}, {166, "Art15_18Art36_38NietToep"}, {167, "BronBel"}, {168, "DochVrijstel"},
    {169, "DochVoegOnt"}, {170, "Doch25pct"}, {171, "DochOvgBel"}, {172, "Art12c6"},
    {174, "ToelEldersBelastVrijstMethode"}, {175, "ToelEldersBelastBronbel"},
    {176, "ToelEldersBelastPasWinst"}, {177, "BerekeningBElastingBedrag"}, {183, "RenteVerhaal"},
    {195, "Houdster"}, {196, "Deelneming"},
};
// Takes the table by reference to an array, so the compiler fills in N and std::end finds the real
// end; a table that grows needs no count kept beside it. A number that has no line gives an empty
// text, which WaardePlek uses as the sign for a slot without a name.
template <std::size_t N>
std::string Zoek(const TNaamRegel (&tabel)[N], int index)
{
    // Finds the first line whose Index is not below the wanted one. In kExtraTekstenNamen, 56
    // lands on its own line, 57 lands on the line of 63, and 64 lands on the end of the table.
    const auto* it = std::lower_bound(std::begin(tabel), std::end(tabel), index,
                                      [](const TNaamRegel& r, int i) { return r.Index < i; });
    // The end has to be tested first, because there is no line to read there. The second test
    // turns down the near miss: for 57 the line found has 63, so the answer is empty.
    if (it == std::end(tabel) || it->Index != index) return {};
    // A copy, since the literal in the table cannot be shortened. The loop tests empty() before it
    // calls back(), so that a name made of spaces alone would end as an empty text.
    std::string naam = it->Naam;
    while (!naam.empty() && naam.back() == ' ') naam.pop_back();
    return naam;
}

} // namespace

// Checks the index against a limit per array and leaves the search to Zoek. There is no separate
// test for 0 or negative numbers: the lowest Index in the tables is 1, so the search lands on a
// line with another number and the answer is empty. The upper limits come back in the list in
// WaardePlek, so a larger array means a change in both places.
std::string WaardeNaam(TWaardeArray array, int index)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out an array added to TWaardeArray without a table here.
    switch (array) {
    case TWaardeArray::Strings: return index <= 60 ? Zoek(kStringsNamen, index) : std::string();
    case TWaardeArray::ExtraTeksten: return index <= 100 ? Zoek(kExtraTekstenNamen, index) : std::string();
    case TWaardeArray::JaNee: return index <= 200 ? Zoek(kJaNeeNamen, index) : std::string();
    case TWaardeArray::VpArray:
    // Shares the table and the limit with VpArray, so slot 102 is called _winstres_exBel in both,
    // and the name alone does not tell which of the two arrays is meant.
    case TWaardeArray::VpVjArray: return index <= 500 ? Zoek(kVpNamen, index) : std::string();
    case TWaardeArray::GwwArray: return index <= 150 ? Zoek(kGwwNamen, index) : std::string();
    // The same table as for GwwArray with a lower limit: slot 39 is _TotNietaf in both, while slot
    // 57 is BelastingDrukInNederland in GwwArray and has no name here.
    case TWaardeArray::GwwVjArray: return index <= 50 ? Zoek(kGwwNamen, index) : std::string();
    case TWaardeArray::BiljetArray: return index <= 300 ? Zoek(kBiljetNamen, index) : std::string();
    case TWaardeArray::MemoRij: return index <= 200 ? Zoek(kMemoNamen, index) : std::string();
    }
    return {};
}

// Fields of the Strings array under names of their own. They are not in order of index, so Zoek
// cannot search them, and WaardeNaam does not return these names; WaardePlek adds them to its map.
// Slots 4 and 24 also have a line in kStringsNamen, so Finummer and _fiscnr lead to the same slot,
// as do Activiteit and _Hoofdactiviteit. The size must equal the number of entries: a higher
// number would leave blank entries at the end, which the loop in WaardePlek would also visit.
const TNawVeld kNawBedrijf[15] = {
    {"Bedrijfsnaam", 1},      {"Telefoonnummer", 25},
    {"Faxnummer", 26},        {"Emailadres", 27},
    {"Finummer", 4},          {"ContactPersoon", 2},
    {"TeamDossiernummer", 40}, {"PerAdres", 12},
    {"Activiteit", 24},       {"BelastingdienstKantoorCode", 29},
    {"Bankrekening", 43},     {"KlantNr", 30},
    {"KvKnummer", 39},        {"DatumKlantSinds", 46},
    {"DatumKlantTot", 47},
};

// Plaats in slot 3 and Land in slot 28 lie apart from the run of 20 to 23, so the slots have to be
// read from this list and cannot be counted up from the first. Land shares slot 28 with _EVCLand
// in kStringsNamen: WaardeNaam returns the latter, WaardePlek accepts both.
const TNawVeld kNawBezoekAdres[6] = {
    {"StraatPostbus", 21}, {"Huisnummer", 22}, {"HuisnrToevoeging", 23},
    {"Postcode", 20},      {"Plaats", 3},      {"Land", 28},
};

// Follows the order of kNawBezoekAdres, from street to country, so a position means the same part
// in both: position 3 is the postcode, slot 20 there and slot 34 here. Numbers are enough, because
// kStringsNamen already names slots 31 to 36 and the map picks them up from there.
const int kNawPostAdresIndex[6] = {31, 32, 33, 34, 35, 36};

} // namespace halvorin

namespace halvorin {

// The reverse of WaardeNaam for the names in the map: b_TEBelasten gives BiljetArray and 64. An
// unknown key throws std::logic_error with the key in its text, so a caller cannot mistake a wrong
// name for a slot. Capitals count: b_tebelasten throws.
TWaardePlek WaardePlek(std::string_view key)
{
    using TPlekken = std::map<std::string, TWaardePlek, std::less<>>;
    // Built on the first call and kept until the program ends. The language lets one thread build
    // it while others that arrive meanwhile wait, and after that it is const, so lookups need no
    // lock.
    static const TPlekken plekken = [] {
        TPlekken p;
        // The order decides which array wins when a name occurs twice. VpVjArray and GwwVjArray
        // are left out because they share their names with VpArray and GwwArray, and one key can
        // lead to one place; _TotNietaf therefore means GwwArray 39.
        const std::pair<TWaardeArray, int> arrays[] = {
            {TWaardeArray::Strings, 60},     {TWaardeArray::ExtraTeksten, 100}, {TWaardeArray::JaNee, 200},
            {TWaardeArray::BiljetArray, 300}, {TWaardeArray::VpArray, 500},      {TWaardeArray::GwwArray, 150},
            {TWaardeArray::MemoRij, 200},
        };
        for (const auto& [array, aantal] : arrays) {
            for (int i = 1; i <= aantal; ++i) {
                const std::string naam = WaardeNaam(array, i);
                // Slots without a name are skipped, since they would all claim the empty text as
                // their key. try_emplace leaves an existing entry alone, so the first slot with a
                // name keeps it.
                if (!naam.empty())
                    p.try_emplace(naam, TWaardePlek{array, i});
            }
            // Added right after the names from kStringsNamen and before the next array, so these
            // fields take their names ahead of the later tables. Two keys may then lead to one
            // slot, but a key still leads to a single slot.
            if (array == TWaardeArray::Strings) {
                for (const TNawVeld& v : kNawBedrijf)
                    p.try_emplace(v.Naam, TWaardePlek{array, v.Index});
                for (const TNawVeld& v : kNawBezoekAdres)
                    p.try_emplace(v.Naam, TWaardePlek{array, v.Index});
            }
        }
        return p;
    }();
    // The map is ordered with std::less<>, which compares a std::string with a string_view
    // directly, so the search needs no temporary string.
    const auto it = plekken.find(key);
    if (it == plekken.end())
        throw std::logic_error("Onbekende waarde in de aangifte: " + std::string(key));
    return it->second;
}

} // namespace halvorin
