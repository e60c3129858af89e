#include "mps/analise/frmMovMPSMps.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "mps/analise/frmMovMPSAnt.h"
#include "mps/analise/frmMovMPSMset.h"
#include "mps/msv/ModMSV.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace analise;

namespace {

const QColor kVermelho(255, 0, 0);

QString C(const char* t) { return QString::fromLatin1(t); }

// A date box that must hold a date: blank or invalid is refused.
bool ValidaDataObrigatoria(QLineEdit* caixa)
{
    const QString d = ExpandeCaixaData(caixa);
    if (d.size() != 8 || !DataValida(d)) {
        Aviso(kMsgDataInvalidaFormato);
        caixa->setFocus();
        return false;
    }
    return true;
}

} // namespace

frmMovMPSMps::frmMovMPSMps(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSMps"), QStringLiteral("Analise MPS"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(C("txtEntregaInicial"), QStringLiteral("Entrega"),
                             QStringLiteral("Informe a data de Entrega inicial. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return validaInicial(); }),
        FiltroConsulta::data(C("txtEntregaFinal"), {},
                             QStringLiteral("Informe a data de Entrega final. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return validaFinal(); }),
        FiltroConsulta::texto(C("txtSubCentro"), QStringLiteral("Subcentro"), kLargSubcentro,
                              QStringLiteral("Informe o código do Subcentro. F2 - Consulta os Subcentros com entregas "
                                             "no período informado."))
            .f2(Fonte::lista(QStringLiteral("Selecione um Subcentro"),
                             [this](Contexto& c) {
                                 return SqlSubcentrosAnalise(c, DataSql(DigitosData(txtEntregaInicial)),
                                                             DataSql(DigitosData(txtEntregaFinal)), {}, true);
                             }))
            .valida([this](FormConsulta&) { return validaSubcentro(); }),
    };
    d.linhas = [this](FormConsulta&) { return linhas(); };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), C("Aplicacao")),
        ColunaConsulta::chave(C("CommodityCode")),
        ColunaConsulta::texto(QStringLiteral("Produto"), C("CodigoItem")),
        ColunaConsulta::chave(C("Revisao")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), C("Descricao")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), C("Quantidade")),
        ColunaConsulta::numero(QStringLiteral("Horas"), C("Horas")),
        ColunaConsulta::data(QStringLiteral("Data (Sugestão)"), C("Sugestao")),
        ColunaConsulta::data(QStringLiteral("Data Prevista"), C("Data")),
        ColunaConsulta::chave(C("SugestaoOrdem")),
        ColunaConsulta::chave(C("Linha")),
        ColunaConsulta::chave(C("Contratual")),
        ColunaConsulta::chave(C("Prioridade")),
    };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados, selecione a entrega para "
                                 "alteração da data. F2-Copia seleção");
    d.colunasFixas = 3;
    d.colunaInicial = 3;
    d.colunaElastica = C("Descricao");
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = QStringLiteral("PLANO MESTRE");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) -> QString {
        const auto& m = static_cast<const frmMovMPSMps&>(f);
        QString t = QStringLiteral("ENTREGA DE: ") + DataBarras(m.filtros_.dataIni) + QStringLiteral(" ATÉ ") +
                    DataBarras(m.filtros_.dataFim);
        return t.leftJustified(40, QLatin1Char(' ')) + QStringLiteral("SUBCENTRO : ") + m.filtros_.subcentro;
    };
    d.relatorio.titulos = QStringLiteral("PRODUTO") + QString(84, QLatin1Char(' ')) +
                          QStringLiteral("QUANTIDADE       DEMANDA DT SUGESTÃO   DT PREVISTA DT CONTRATUAL");
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        const auto cel = [&](const char* nome) { return f.celula(l, C(nome)); };
        QString t = cel("CodigoItem").leftJustified(17, QLatin1Char(' '), true) +
                    cel("Descricao").leftJustified(71, QLatin1Char(' '), true) +
                    cel("Quantidade").rightJustified(13, QLatin1Char(' ')) + QLatin1Char(' ') +
                    cel("Horas").rightJustified(13, QLatin1Char(' ')) + QStringLiteral("  ") +
                    cel("Sugestao").leftJustified(14, QLatin1Char(' ')) + cel("Data").leftJustified(14, QLatin1Char(' ')) +
                    DataBarras(cel("Contratual"));
        return t;
    };
    d.detalhe.abre = [](FormConsulta& f, int linha) -> FormBase* {
        auto& m = static_cast<frmMovMPSMps&>(f);
        if (m.celula(linha, C("CodigoItem")).trimmed().isEmpty())
            return nullptr;
        ItemAnalise item{m.celula(linha, C("Aplicacao")), m.celula(linha, C("CodigoItem")),
                         m.celula(linha, C("Revisao")), m.filtros_.dataIni, m.filtros_.dataFim};
        return new frmMovMPSMset(m.ctx(), item);
    };
    declara(std::move(d));
    txtEntregaInicial = caixa(C("txtEntregaInicial"));
    txtEntregaFinal = caixa(C("txtEntregaFinal"));
    txtSubCentro = caixa(C("txtSubCentro"));

    chkAntecipa = new QCheckBox(QStringLiteral("Antecipar as datas das Entregas Previstas"), this);
    chkAntecipa->setObjectName(C("chkAntecipa"));
    chkEstoque = new QCheckBox(QStringLiteral("Entregas sem Estoque"), this);
    chkEstoque->setObjectName(C("chkEstoque"));
    const int linhaOpcoes = filtros()->rowCount();
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(chkAntecipa);
    opcoes->addWidget(chkEstoque);
    opcoes->addStretch(1);
    filtros()->addLayout(opcoes, linhaOpcoes, 0, 1, filtros()->columnCount());
    for (QCheckBox* b : {chkAntecipa, chkEstoque})
        connect(b, &QCheckBox::clicked, this, &frmMovMPSMps::opcao_Click);

    // The legend of the red cells.
    auto* legenda = new QHBoxLayout;
    auto* xDescritivo = new QFrame(this);
    xDescritivo->setObjectName(C("xDescritivo"));
    xDescritivo->setFixedSize(24, 12);
    xDescritivo->setAutoFillBackground(true);
    QPalette pal = xDescritivo->palette();
    pal.setColor(QPalette::Window, kVermelho);
    xDescritivo->setPalette(pal);
    legenda->addWidget(xDescritivo);
    legenda->addWidget(new QLabel(QStringLiteral("Demanda não atendida"), this));
    legenda->addStretch(1);
    corpo()->addLayout(legenda);

    cmdAjustaData = adicionaBotao(C("cmdAjustaData"), QStringLiteral("&Alterar Datas Previstas"),
                                  QStringLiteral("Altera a data de previsão pela data de sugestão para os lançamentos no MSV."));
    cmdAntecipa = adicionaBotao(C("cmdAntecipa"), QStringLiteral("Alterar &Datas por Faixa"),
                                QStringLiteral("Atualizar datas por faixa."));
    connect(cmdAjustaData, &QPushButton::clicked, this, &frmMovMPSMps::cmdAjustaData_Click);
    connect(cmdAntecipa, &QPushButton::clicked, this, &frmMovMPSMps::cmdAntecipa_Click);
}

bool frmMovMPSMps::validaInicial() { return ValidaDataObrigatoria(txtEntregaInicial); }

bool frmMovMPSMps::validaFinal()
{
    if (!ValidaDataObrigatoria(txtEntregaFinal))
        return false;
    if (!ValidaDataObrigatoria(txtEntregaInicial))
        return false;
    const QString ini = DataSql(DigitosData(txtEntregaInicial)), fim = DataSql(DigitosData(txtEntregaFinal));
    if (fim < ini) {
        Aviso(kMsgDataFinalMenor);
        txtEntregaFinal->setFocus();
        return false;
    }
    if (DiasPeriodo(ini, fim) > kMaxDiasPeriodo) {
        Aviso(QStringLiteral("Intervalo de datas deverá ser até 3 meses."));
        txtEntregaFinal->setFocus();
        return false;
    }
    return true;
}

bool frmMovMPSMps::validaSubcentro()
{
    QString s = txtSubCentro->text();
    if (s.trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Subcentro inválido, verifique e corrija"), plat::Botoes::Ok);
        txtSubCentro->setFocus();
        return false;
    }
    TiraApostrofo(s);
    txtSubCentro->setText(Pad(s, kLargSubcentro));
    bool existe = false;
    try {
        existe = SubcentroTemEntregas(ctx(), DataSql(DigitosData(txtEntregaInicial)),
                                      DataSql(DigitosData(txtEntregaFinal)), txtSubCentro->text());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!existe) {
        plat::MsgBox(QStringLiteral("Não existem produtos seqüencializados no Master Scheduler de Vendas para este "
                                    "Subcentro."),
                     plat::Botoes::Ok);
        txtSubCentro->setFocus();
        return false;
    }
    return true;
}

bool frmMovMPSMps::validaFiltros()
{
    if (!FormConsulta::validaFiltros())
        return false;
    chkAntecipa->setEnabled(false);
    chkEstoque->setEnabled(false);
    return true;
}

void frmMovMPSMps::executaConsulta()
{
    filtros_ = FiltrosAnalise{DataSql(DigitosData(txtEntregaInicial)), DataSql(DigitosData(txtEntregaFinal)),
                              Pad(txtSubCentro->text(), kLargSubcentro), chkAntecipa->isChecked(),
                              chkEstoque->isChecked()};
    resultado_ = ResultadoAnalise{};
    struct Reabilita {
        frmMovMPSMps* f;
        ~Reabilita()
        {
            f->chkAntecipa->setEnabled(true);
            f->chkEstoque->setEnabled(true);
        }
    } reabilita{this};
    resultado_ = Analisa(ctx(), filtros_);
    FormConsulta::executaConsulta();
}

QVector<LinhaCalculada> frmMovMPSMps::linhas()
{
    QVector<LinhaCalculada> r;
    r.reserve(resultado_.linhas.size());
    for (const LinhaAnalise& l : resultado_.linhas) {
        const EntregaAnalise& e = resultado_.entregas[l.entrega];
        LinhaCalculada x;
        x.celulas = {{C("Aplicacao"), e.aplicacao},
                     {C("CommodityCode"), e.commodity},
                     {C("CodigoItem"), e.item},
                     {C("Revisao"), e.revisao},
                     {C("Descricao"), e.descricao},
                     {C("Quantidade"), l.numero == 1 ? NumeroTela(e.quantidade, 2) : QString()},
                     {C("Horas"), NumeroTela(l.horas, 2)},
                     {C("Sugestao"), DataBarras(l.sugestao)},
                     {C("Data"), DataBarras(e.dataPrevista)},
                     {C("SugestaoOrdem"), l.sugestao},
                     {C("Linha"), QString::number(l.numero)},
                     {C("Contratual"), e.contratual},
                     {C("Prioridade"), e.prioridade}};
        if (!l.atendida)
            x.cores.insert(C("Horas"), kVermelho);
        r.append(x);
    }
    // Deliveries found but all covered by stock: "Sem movimento", the result buttons enabled.
    if (r.isEmpty() && !resultado_.entregas.isEmpty()) {
        LinhaCalculada x;
        x.celulas.insert(C("Aplicacao"), kMsgSemMovimento);
        r.append(x);
    }
    return r;
}

void frmMovMPSMps::cmdAjustaData_Click()
{
    {
        TravaLimparFim trava(this);
        if (!FormConsulta::validaFiltros())
            return;
        DesabilitaConsulta(this);
        cmdAjustaData->setEnabled(false);
        cmdAntecipa->setEnabled(false);
        Ampulheta ampulheta;
        // Each delivery's first suggested date, where it differs from its planned date.
        QVector<ModMSV::NovaDataPrevista> datas;
        for (const LinhaAnalise& l : resultado_.linhas) {
            const EntregaAnalise& e = resultado_.entregas[l.entrega];
            if (l.numero == 1 && l.sugestao != e.dataPrevista)
                datas.append({{e.aplicacao, e.item, e.revisao, e.contratual, e.prioridade}, l.sugestao});
        }
        try {
            if (!datas.isEmpty())
                ModMSV::GravaDatasPrevistas(ctx(), datas);
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroRegistroBloqueado)
                Aviso(kMsgRegistroBloqueado);
            else if (ErroEncerra(this, e))
                return;
        }
    }
    cmdConsultar_Click();
}

void frmMovMPSMps::cmdAntecipa_Click()
{
    abreDetalhe(new frmMovMPSAnt(ctx(), {filtros_.dataIni, filtros_.dataFim, filtros_.subcentro}));
}

void frmMovMPSMps::opcao_Click()
{
    if (emValidacao() || !cmdImprimir()->isEnabled())
        return;
    cmdConsultar_Click();
}

void frmMovMPSMps::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    chkAntecipa->setChecked(false);
    chkEstoque->setChecked(false);
    resultado_ = ResultadoAnalise{};
}

} // namespace qor
