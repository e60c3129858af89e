#include "programs/qorcrp/MenuQorCrp.h"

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
    info.codigoAplicacao = QStringLiteral("QORCRP");
    info.nomeProduto = QStringLiteral("QorP - Planejamento_MRP");
    info.nomePrograma = QStringLiteral("QorCrp");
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
        {QStringLiteral("2.1"), 1, QStringLiteral("mnuMovCPROcu"), QStringLiteral("2.1-. Analise Ocupação"), QStringLiteral("frmMovCPROcupacao"), QStringLiteral("21"), A::Barra},
        NuncaMostrada({QStringLiteral("2.2"), 1, QStringLiteral("mnuCPRMov"), QStringLiteral("2.2-. &Movimento"), {}, QStringLiteral("22"), A::Submenu}),
        NuncaMostrada({QStringLiteral("2.2.1"), 2, QStringLiteral("mnuMovCPRDeve"), QStringLiteral("2.2.1-. Altera Datas dos Eventos"), {}, QStringLiteral("221"), A::Padrao}),
        Separador(QStringLiteral("mnu2"), 2),
        {QStringLiteral("2.3"), 1, QStringLiteral("mnuCPRCon"), QStringLiteral("2.3-. &Consultas"), {}, QStringLiteral("23"), A::Submenu},
        {QStringLiteral("2.3.1"), 2, QStringLiteral("mnuConCPRPos"), QStringLiteral("2.3.1-. Plano de Produção"), QStringLiteral("frmConCPRPos"), QStringLiteral("231"), A::Padrao},
        {QStringLiteral("2.3.2"), 2, QStringLiteral("mnuConCPREis"), QStringLiteral("2.3.2-. Itens sem Seqüência de Produção"), QStringLiteral("frmConCPREis"), QStringLiteral("232"), A::Padrao},
        {QStringLiteral("2.3.3"), 2, QStringLiteral("mnuConCPREve"), QStringLiteral("2.3.3-. Eventos do MRP"), QStringLiteral("frmConCPREve"), QStringLiteral("233"), A::Padrao},
        {QStringLiteral("2.3.4"), 2, QStringLiteral("mnuConCPREvA"), QStringLiteral("2.3.4-. Eventos do MRP em Atraso"), QStringLiteral("frmConCPREvA"), QStringLiteral("234"), A::Padrao},
        {QStringLiteral("2.3.5"), 2, QStringLiteral("mnuConCPREvD"), QStringLiteral("2.3.5-. Documentos de Eventos do MRP"), QStringLiteral("frmConCPREvD"), QStringLiteral("235"), A::Padrao},
        Separador(QStringLiteral("mnu3"), 2),
    };
    t += MenuComum();
    return t;
}

} // namespace qor
