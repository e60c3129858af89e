#include "mps/msv/frmMovMPSCda.h"

#include "common/base/Falha.h"
#include "common/base/Datas.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/base/TextoOps.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ModMSV;

namespace {

const QString kAplicacaoFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");
const QColor kVermelho(255, 0, 0);
const QString kMsgExcede =
    QStringLiteral("Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");

enum Coluna { cCodigo1, cCodigo2, cCodigo3, cEntregas, cData, cQtd, cTotal, cPrevistaOculta, cEncomendadoOculto,
              cExpedidoOculto, cColunas };

QString Corta(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString Contagem(int n) { return n == 0 ? QString() : NumeroTela(n, 0); }

FiltroConsulta Aplicacao(const QString& nome, const QString& rotulo, const QString& qual)
{
    return FiltroConsulta::texto(nome, rotulo, kLargAplicacao,
                                 QStringLiteral("Informe o Código da Aplicação %1. F2 - Consulta Aplicações no MSV. "
                                                "F3 - Consulta Aplicações na Expedição. F4 - Consulta Aplicações")
                                     .arg(qual))
        .f2(Fonte::lista(QStringLiteral("Selecione uma Aplicação"),
                         [](Contexto& c) { return SqlAplicacoesEntregasAbertas(c); }))
        .f3(Fonte::lista(QStringLiteral("Selecione uma Aplicação"), [](Contexto& c) { return SqlAplicacoesExpedidas(c); }));
}

FiltroConsulta Produto(const QString& nome, const QString& rotulo, const QString& qual)
{
    return FiltroConsulta::texto(nome, rotulo, kLargProduto,
                                 QStringLiteral("Informe o código do Produto %1. F2 - Consulta Produtos no MSV. "
                                                "F3 - Consulta Produtos na Expedição. F4 - Consulta Produtos")
                                     .arg(qual))
        .f2(Fonte::lista(QStringLiteral("Selecione um Produto"), [](Contexto& c) { return SqlProdutosEntregasAbertas(c); }))
        .f3(Fonte::lista(QStringLiteral("Selecione um Produto"), [](Contexto& c) { return SqlProdutosExpedidos(c); }));
}

} // namespace

frmMovMPSCda::frmMovMPSCda(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCda"),
                   QStringLiteral("Atualiza entregas no Plano Mestre pelas NF-e Expedidas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(QStringLiteral("txtEntregaFinal"), QStringLiteral("Entrega Final"),
                             QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return checaEntregaFinal(); }),
        Aplicacao(QStringLiteral("txtAplicacaoInicial"), QStringLiteral("Aplicação"), QStringLiteral("inicial")),
        Aplicacao(QStringLiteral("txtAplicacaoFinal"), {}, QStringLiteral("final")).valorInicial(kAplicacaoFinal),
        Produto(QStringLiteral("txtProdutoInicial"), QStringLiteral("Produto "), QStringLiteral("inicial")),
        Produto(QStringLiteral("txtProdutoFinal"), {}, QStringLiteral("final")).valorInicial(kProdutoFinal),
    };
    d.validaFiltros = [this](FormConsulta&) { return ValidaFiltros(); };
    d.dicaGrade = QStringLiteral("F2-Copia seleção");
    d.minimoExportacao = 3;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return porProduto_ ? QStringLiteral("ENTREGAS DO PLANO MESTRE X NF-e EXPEDIDAS - APLICAÇÃO NA EXPEDIÇÃO "
                                            "DIFERE DA APLICAÇÃO NO MSV")
                           : QStringLiteral("ENTREGAS DO PLANO MESTRE X NF-e EXPEDIDAS ");
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        QString l;
        Coloca(l, 1, QStringLiteral("ENTREGA ATÉ: ") + DataBarras(DataSql(DigitosData(txtEntregaFinal))));
        Coloca(l, 33, QStringLiteral("APLICAÇÃO DE: ") + txtAplicacaoInicial->text() + QStringLiteral(" ATÉ ") +
                          txtAplicacaoFinal->text() + QLatin1Char(' '));
        Coloca(l, 91, QStringLiteral("PRODUTO DE: ") + txtProdutoInicial->text() + QStringLiteral(" ATÉ ") +
                          txtProdutoFinal->text());
        return l;
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        QString t1, t2;
        if (porProduto_) {
            Coloca(t1, 1, QStringLiteral("PRODUTO"));
        } else {
            Coloca(t1, 1, QStringLiteral("APLICAÇÃO"));
            Coloca(t1, 17, QStringLiteral("PRODUTO"));
        }
        Coloca(t1, 100, QStringLiteral("ENTREGAS"));
        Coloca(t1, 110, QStringLiteral("DATA"));
        Coloca(t1, 123, QStringLiteral("QTD. ENCOMENDADA"));
        Coloca(t1, 142, QStringLiteral("TOTAL EXPEDIDO"));
        Coloca(t2, 110, QStringLiteral("DATA EXP."));
        Coloca(t2, 126, QStringLiteral("QTD. EXPEDIDA"));
        Coloca(t2, 151, QStringLiteral("SALDO"));
        return QStringList{t1, t2};
    };
    // A group row: a blank line, the codes and its first shipment; a shipment row: its line.
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    d.relatorio.linhas = [this](const FormConsulta& f, int linha) {
        const Grade& g = *f.grdconsulta();
        const auto direita = [](const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); };
        QStringList linhas;
        QString l;
        if (!g.texto(linha, porProduto_ ? cCodigo1 : cCodigo2).trimmed().isEmpty()) {
            linhas << QString();
            Coloca(l, 1, g.texto(linha, cCodigo1));
            if (porProduto_) {
                Coloca(l, 18, g.texto(linha, cCodigo2));
            } else {
                Coloca(l, 17, g.texto(linha, cCodigo2));
                Coloca(l, 34, g.texto(linha, cCodigo3));
            }
            Coloca(l, 101, direita(g.texto(linha, cEntregas), 7));
        } else if (g.texto(linha, cData).trimmed().isEmpty()) {
            return linhas;
        }
        Coloca(l, 110, g.texto(linha, cData));
        Coloca(l, 123, direita(g.texto(linha, cQtd), 16));
        Coloca(l, 140, direita(g.texto(linha, cTotal), 16));
        linhas << l;
        return linhas;
    };
    declara(std::move(d));
    txtEntregaFinal = caixa(QStringLiteral("txtEntregaFinal"));
    txtAplicacaoInicial = caixa(QStringLiteral("txtAplicacaoInicial"));
    txtAplicacaoFinal = caixa(QStringLiteral("txtAplicacaoFinal"));
    txtProdutoInicial = caixa(QStringLiteral("txtProdutoInicial"));
    txtProdutoFinal = caixa(QStringLiteral("txtProdutoFinal"));
    setMinimoLinhasExportacao(3);

    chkFirme = new QCheckBox(QStringLiteral("Aplicação na Expedição difere da Aplicação no MSV"), this);
    chkFirme->setObjectName(QStringLiteral("chkFirme"));
    chkFirme->setChecked(true);
    filtros()->addWidget(chkFirme, filtros()->rowCount(), 0, 1, 3, Qt::AlignLeft);

    // F4: the application pick list (MSV kind ticked) and the item search "Com MSV".
    for (QLineEdit* e : {txtAplicacaoInicial, txtAplicacaoFinal})
        LigaTecla(e, Qt::Key_F4, [this, e] { AbreGridAplicacao(ctx(), e, TipoMSV); });
    for (QLineEdit* e : {txtProdutoInicial, txtProdutoFinal})
        LigaTecla(e, Qt::Key_F4, [this, e] {
            AbreBuscaItem(ctx(), this, true, {{ParMSV, 0}});
            e->setFocus();
        });

    cmdAtualiza = adicionaBotao(QStringLiteral("cmdAtualiza"), QStringLiteral("&Atualizar"),
                                QStringLiteral("Atualiza as entregas pelas NF-e expedidas"), false);
    cmdAtualiza->setEnabled(false);
    connect(cmdAtualiza, &QPushButton::clicked, this, &frmMovMPSCda::cmdAtualiza_Click);
    grdconsulta()->setLinhasFixas(2);
}

bool frmMovMPSCda::checaEntregaFinal()
{
    Contexto& c = ctx();
    const QString hoje = DataServidor(c).toString(QStringLiteral("ddMMyyyy"));
    if (DigitosData(txtEntregaFinal).isEmpty()) {
        DefineDigitosData(txtEntregaFinal, hoje);
        return true;
    }
    const QString d = ExpandeCaixaData(txtEntregaFinal);
    if (!DataValida(d)) {
        Aviso(kMsgDataInvalidaFormato);
        txtEntregaFinal->setFocus();
        return false;
    }
    DefineDigitosData(txtEntregaFinal, d);
    if (DataSql(d) < DataSql(hoje)) {
        Aviso(kMsgDataFinalMenor);
        txtEntregaFinal->setFocus();
        return false;
    }
    return true;
}

bool frmMovMPSCda::ValidaFiltros()
{
    txtAplicacaoInicial->setText(Limpo(txtAplicacaoInicial->text(), kLargAplicacao));
    txtAplicacaoFinal->setText(Limpo(txtAplicacaoFinal->text(), kLargAplicacao));
    txtProdutoInicial->setText(Limpo(txtProdutoInicial->text(), kLargProduto));
    txtProdutoFinal->setText(Limpo(txtProdutoFinal->text(), kLargProduto));
    if (!checaEntregaFinal())
        return false;
    if (!ValidaFaixa(txtAplicacaoInicial, txtAplicacaoFinal,
                     QStringLiteral("O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija")))
        return false;
    return ValidaFaixa(txtProdutoInicial, txtProdutoFinal, QStringLiteral("Produto inicial deve ser menor ou igual a final."));
}

void frmMovMPSCda::preencheGrupo(const GrupoExpedicao& grupo)
{
    Grade& g = *grdconsulta();
    QStringList celulas;
    if (porProduto_)
        celulas << grupo.produto << Corta(grupo.descricao) << QString();
    else
        celulas << grupo.aplicacao << grupo.produto << Corta(grupo.descricao);
    celulas << NumeroTela(grupo.entregas, 0) << DataBarras(grupo.prevista) << NumeroTela(grupo.encomendado, 2)
            << NumeroTela(grupo.expedido, 2) << grupo.prevista << NumeroSimples(grupo.encomendado, 2)
            << NumeroTela(grupo.expedido, 2);
    g.adicionaLinha(celulas);
    const int r = g.linhas() - 1;
    const int alinhamentos[] = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita, AlinCentro, AlinDireita, AlinDireita};
    // Group rows are bold: their columns are fitted in the bold font.
    QFont negrito = g.font();
    negrito.setBold(true);
    for (int col = 0; col <= cTotal; ++col) {
        AjustaCelula(g, negrito, r, col, alinhamentos[col], celulas[col] + QLatin1Char(' '));
        g.setNegrito(r, col, true);
    }
    if (porProduto_)
        g.setLargura(cCodigo3, 0);
    if (grupo.encomendado <= 0)
        g.setCorFundo(r, cQtd, kVermelho);
    if (grupo.expedido <= 0)
        g.setCorFundo(r, cTotal, kVermelho);
    for (const Expedicao& e : grupo.expedicoes) {
        QStringList linha(cColunas, QString());
        linha[cData] = DataBarras(e.data);
        linha[cQtd] = NumeroTela(e.quantidade, 2);
        linha[cTotal] = NumeroTela(e.acumulado, 2);
        g.adicionaLinha(linha);
        const int s = g.linhas() - 1;
        AjustaCelula(g, s, cData, AlinCentro, linha[cData]);
        AjustaCelula(g, s, cQtd, AlinDireita, linha[cQtd] + QLatin1Char(' '));
        AjustaCelula(g, s, cTotal, AlinDireita, linha[cTotal] + QLatin1Char(' '));
        if (e.quantidade <= 0)
            g.setCorFundo(s, cQtd, kVermelho);
        if (e.acumulado <= 0)
            g.setCorFundo(s, cTotal, kVermelho);
    }
}

void frmMovMPSCda::executaConsulta()
{
    Contexto& c = ctx();
    Grade& g = *grdconsulta();
    cmdAtualiza->setEnabled(false);
    grupos_.clear();
    atualizavel_ = false;
    porProduto_ = chkFirme->isChecked();
    g.setEnabled(false);
    g.hide();
    g.setLinhasFixas(1);
    g.setColunas(cColunas);
    g.setLinhas(2);
    g.limpaTextos();
    OcultaColunas(g, cColunas);
    const QStringList cab0 = porProduto_
                                 ? QStringList{QStringLiteral("Produto"), QStringLiteral("Descrição"), QString()}
                                 : QStringList{QStringLiteral("Aplicação"), QStringLiteral("Produto"), QStringLiteral("Descrição")};
    const QStringList cab = cab0 + QStringList{QStringLiteral("N° de Entregas"), QStringLiteral("Entrega"),
                                               QStringLiteral("Qtd. Encomendada"), QStringLiteral("Total Expedido")};
    const QStringList cab1{QString(), QString(), QString(), QString(), QStringLiteral("Saída"),
                           QStringLiteral("Qtd. Expedida"), QStringLiteral("Saldo")};
    for (int col = 0; col <= cTotal; ++col) {
        const int alin = col <= cCodigo3 ? AlinEsquerda : col == cData ? AlinCentro : AlinDireitaTopo;
        g.setTexto(0, col, cab[col]);
        g.setTexto(1, col, cab1[col]);
        if (!cab[col].isEmpty())
            AjustaCelula(g, 0, col, alin, cab[col]);
        if (!cab1[col].isEmpty())
            AjustaCelula(g, 1, col, alin, cab1[col]);
    }
    FiltroExpedicao f;
    f.porProduto = porProduto_;
    f.entregaFinal = DataSql(DigitosData(txtEntregaFinal));
    f.aplicacaoInicial = txtAplicacaoInicial->text();
    f.aplicacaoFinal = txtAplicacaoFinal->text();
    f.produtoInicial = txtProdutoInicial->text();
    f.produtoFinal = txtProdutoFinal->text();
    bool excedeu = false;
    try {
        LeGruposExpedicao(c, f, [&](const GrupoExpedicao& grupo) {
            preencheGrupo(grupo);
            grupos_ << grupo;
        });
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        excedeu = true;
    }
    if (grupos_.isEmpty() && !excedeu) {
        g.adicionaLinha();
        g.setTexto(2, 0, kSemMovimento);
        AjustaCelula(g, 2, 0, AlinEsquerda, kSemMovimento);
    }
    // Layout: two fixed rows; the description takes the slack or gives up an excess when it can
    // (in the product layout the third column has no heading and stays hidden).
    g.show();
    if (layout())
        layout()->activate();
    g.setLinhasFixas(2);
    g.setColunasFixas(0);
    int soma = 0;
    for (int col = 0; col <= cTotal; ++col)
        soma += g.largura(col);
    const int util = g.larguraTwips() - 400;
    const int descricao = porProduto_ ? cCodigo2 : cCodigo3;
    if (soma < util)
        g.setLargura(descricao, g.largura(descricao) + util - soma);
    else if (soma > util && g.largura(descricao) - (soma - util) > 0)
        g.setLargura(descricao, g.largura(descricao) - (soma - util));
    if (g.linhas() > 2)
        g.setCelulaAtual(2, 0);
    g.setEnabled(true);
    g.show();
    g.setFocus();
    defineListou(!grupos_.isEmpty());
    if (excedeu) {
        plat::MsgBox(kMsgExcede, plat::Botoes::Ok);
        return;
    }
    atualizavel_ = !grupos_.isEmpty();
    cmdAtualiza->setEnabled(atualizavel_);
}

void frmMovMPSCda::cmdAtualiza_Click()
{
    Contexto& c = ctx();
    {
        TravaLimparFim trava(this);
        if (!ValidaFiltros()) {
            txtEntregaFinal->setFocus();
            return;
        }
        if (plat::MsgBox(QStringLiteral("Deseja prosseguir com a atualização das entregas ? \n\r "), plat::Botoes::SimNao,
                         plat::Icone::Pergunta, QString(), plat::RespNao) != plat::RespSim ||
            grdconsulta()->linhas() < 3) {
            txtEntregaFinal->setFocus();
            return;
        }
        if (grupos_.isEmpty()) {
            Aviso(QStringLiteral("Não há entregas a encerrar."));
            txtEntregaFinal->setFocus();
            return;
        }
        int encerradas = 0;
        int atualizadas = 0;
        {
            Ampulheta a;
            grdconsulta()->setEnabled(false);
            DesabilitaConsulta(this);
            cmdAtualiza->setEnabled(false);
            // The groups as the last comparison showed them, in its layout.
            for (const GrupoExpedicao& g : grupos_) {
                try {
                    const ResultadoExpedicao r = RegistraExpedicao(c, porProduto_ ? QString() : g.aplicacao, g.produto,
                                                                   g.prevista, g.entregas, g.encomendado, g.expedido);
                    if (r == ResultadoExpedicao::Encerrada)
                        encerradas += g.entregas;
                    else if (r == ResultadoExpedicao::Atualizada)
                        atualizadas += g.entregas;
                } catch (const plat::Erro& e) {
                    if (e.numero() == plat::ErroRegistroBloqueado)
                        Aviso(kMsgRegistroBloqueado);
                    else if (ErroEncerra(this, e))
                        return;
                }
            }
            grdconsulta()->setEnabled(true);
            HabilitaConsulta(this);
        }
        cmdConsultar_Click();
        plat::MsgBox(QStringLiteral("Entregas encerradas:") + Contagem(encerradas) +
                         QStringLiteral(". Entregas atualizadas:") + Contagem(atualizadas) + QStringLiteral("."),
                     plat::Botoes::Ok);
    }
    txtEntregaFinal->setFocus();
}

void frmMovMPSCda::imprime()
{
    cmdAtualiza->setEnabled(false);
    FormConsulta::imprime();
    cmdAtualiza->setEnabled(atualizavel_ || !grupos_.isEmpty());
}

} // namespace qor
