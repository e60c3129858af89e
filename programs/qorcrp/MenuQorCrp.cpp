#include "programs/qorcrp/MenuQorCrp.h"
#include "common/formas/MenuComum.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// A row hidden at every activation and never shown, still written into the function
// catalogue by the about box.
EntradaMenu NuncaMostrada(EntradaMenu e)
{
    e.nuncaMostrada = true;
    return e;
}

} // namespace

ProgramaInfo InfoQorCrp()
{
    ProgramaInfo info;
    info.codigoAplicacao = u"QORCRP"_s;
    info.nomeProduto = u"QorP - Planejamento_MRP"_s;
    info.nomePrograma = u"QorCrp"_s;
    info.versaoMaior = 2;
    info.versaoMenor = 4;
    info.revisao = 4;
    return info;
}

TabelaMenu MenuQorCrp()
{
    using A = AcaoMenu;
    // number, level, object, caption, form, function code, click handler.
    // 2.1 sits on the menu bar and opens its form without a tick; 2.2 and its entry are
    // never shown (the about box still registers them).
    TabelaMenu t{
        {u"2.1"_s, 1, u"mnuMovCPROcu"_s, u"2.1-. Analise Ocupação"_s, u"frmMovCPROcupacao"_s, u"21"_s, A::Barra},
        NuncaMostrada({u"2.2"_s, 1, u"mnuCPRMov"_s, u"2.2-. &Movimento"_s, {}, u"22"_s, A::Submenu}),
        NuncaMostrada({u"2.2.1"_s, 2, u"mnuMovCPRDeve"_s, u"2.2.1-. Altera Datas dos Eventos"_s, {}, u"221"_s, A::Padrao}),
        Separador(u"mnu2"_s, 2),
        {u"2.3"_s, 1, u"mnuCPRCon"_s, u"2.3-. &Consultas"_s, {}, u"23"_s, A::Submenu},
        {u"2.3.1"_s, 2, u"mnuConCPRPos"_s, u"2.3.1-. Plano de Produção"_s, u"frmConCPRPos"_s, u"231"_s, A::Padrao},
        {u"2.3.2"_s, 2, u"mnuConCPREis"_s, u"2.3.2-. Itens sem Seqüência de Produção"_s, u"frmConCPREis"_s, u"232"_s, A::Padrao},
        {u"2.3.3"_s, 2, u"mnuConCPREve"_s, u"2.3.3-. Eventos do MRP"_s, u"frmConCPREve"_s, u"233"_s, A::Padrao},
        {u"2.3.4"_s, 2, u"mnuConCPREvA"_s, u"2.3.4-. Eventos do MRP em Atraso"_s, u"frmConCPREvA"_s, u"234"_s, A::Padrao},
        {u"2.3.5"_s, 2, u"mnuConCPREvD"_s, u"2.3.5-. Documentos de Eventos do MRP"_s, u"frmConCPREvD"_s, u"235"_s, A::Padrao},
        Separador(u"mnu3"_s, 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
