#include "sfc/manutencao/frmMovSFCEop.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/manutencao/Efetivacao.h"
#include "sfc/manutencao/frmMovSFCAnO.h"

#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ManutencaoOP;

namespace {

const QString kFimPergunta = QStringLiteral("\n\r ");
const int kColunaEfetivacao = 7;

bool Pergunta(const QString& texto)
{
    return plat::MsgBox(texto + kFimPergunta, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) == plat::RespSim;
}

bool DataObrigatoria(QLineEdit* e)
{
    if (ExpandeCaixaData(e).trimmed().isEmpty()) {
        Aviso(kMsgDataInvalidaFormato);
        e->setFocus();
        return false;
    }
    return ValidaDataFiltro(e);
}

QString Chave(const LinhaConsulta& l, const QString& campo) { return l.texto(campo).trimmed(); }

} // namespace

frmMovSFCEop::frmMovSFCEop(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovSFCEop"), QStringLiteral("Efetivar/Desefetivar Ordens de Produção"), pai)
{
    resize(980, 600);
    const QString dicaData = QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário.");
    const QString dicaSub = QStringLiteral("Informe o código do Subcentro. F2 - Consulta Subcentros.");
    const auto subcentros = Fonte::lista(QStringLiteral("Selecione um Subcentro"),
                                         [](Contexto& c) { return SqlSubcentrosComOP(c); });
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(QStringLiteral("txtEntregaInicial"), QStringLiteral("Data de Início"), dicaData)
            .f2(Fonte::calendario())
            .valida([](FormConsulta& f) { return DataObrigatoria(f.caixa(QStringLiteral("txtEntregaInicial"))); }),
        FiltroConsulta::data(QStringLiteral("txtEntregaFinal"), {}, dicaData)
            .f2(Fonte::calendario())
            .valida([](FormConsulta& f) {
                QLineEdit* fim = f.caixa(QStringLiteral("txtEntregaFinal"));
                return DataObrigatoria(fim) &&
                       ValidaDataFinalFiltro(f.caixa(QStringLiteral("txtEntregaInicial")), fim, kMsgDataInvalidaFormato,
                                             QStringLiteral("Data final deve ser maior ou igual a data inicial"));
            }),
        FiltroConsulta::texto(QStringLiteral("txtSubCentroIni"), QStringLiteral("Sub Centro"), kLargSubcentro, dicaSub)
            .f2(subcentros),
        FiltroConsulta::texto(QStringLiteral("txtSubCentroFin"), {}, kLargSubcentro, dicaSub)
            .valorInicial(QString(kLargSubcentro, QLatin1Char('Z')))
            .f2(subcentros),
    };
    d.validaFiltros = [this](FormConsulta&) { return ValidaParametros(); };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return SqlListaEfetivacao(c, filtro()); };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("OP"), QStringLiteral("OP")),
        ColunaConsulta::texto(QStringLiteral("Código de Item"), QStringLiteral("Produto")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Data Início"), QStringLiteral("DataIni")).ordenadaPor(QStringLiteral("ChaveInicio")),
        ColunaConsulta::texto(QStringLiteral("Hora Início"), QStringLiteral("HoraIni"), AlinCentro)
            .texto([](const LinhaConsulta& l) -> QString { return HoraTela(l.texto(QStringLiteral("HoraIni"))); })
            .ordenadaPor(QStringLiteral("ChaveHora")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 2)
            .ordenadaPor(QStringLiteral("ChaveQuantidade")),
        ColunaConsulta::data(QStringLiteral("Data Necessidade"), QStringLiteral("Necessidade"))
            .ordenadaPor(QStringLiteral("ChaveNecessidade")),
        ColunaConsulta::texto(QStringLiteral("Data Efetivação"), QStringLiteral("Efetivacao"), AlinCentro)
            .texto([](const LinhaConsulta& l) -> QString {
                const QString e = Chave(l, QStringLiteral("Efetivacao"));
                return e.isEmpty() || e == QLatin1String("00000000") ? QString(10, QLatin1Char(' ')) : DataBarras(e);
            })
            .ordenadaPor(QStringLiteral("ChaveEfetivacao")),
        ColunaConsulta::chave(QStringLiteral("DataIni")).comNome(QStringLiteral("ChaveInicio")),
        ColunaConsulta::chave(QStringLiteral("HoraIni")).comNome(QStringLiteral("ChaveHora")).texto([](const LinhaConsulta& l) -> QString {
            return l.texto(QStringLiteral("HoraIni")).left(4);
        }),
        ColunaConsulta::chave(QStringLiteral("Quantidade")).comNome(QStringLiteral("ChaveQuantidade")).texto([](const LinhaConsulta& l) {
            return ChaveNumero(l.numero(QStringLiteral("Quantidade")), 2);
        }),
        ColunaConsulta::chave(QStringLiteral("Necessidade")).comNome(QStringLiteral("ChaveNecessidade")),
        ColunaConsulta::chave(QStringLiteral("Efetivacao")).comNome(QStringLiteral("ChaveEfetivacao")).texto([](const LinhaConsulta& l) -> QString {
            const QString e = Chave(l, QStringLiteral("Efetivacao"));
            return e.isEmpty() ? QStringLiteral("00000000") : e;
        }),
    };
    d.imprimeEExporta = false;
    d.dicaGrade = QStringLiteral("Consultando Ordens de Produção conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. Selecione a Ordem de Produção a efetivar ou desefetivar.");
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = QStringLiteral("Descricao");
    declara(std::move(d));

    cmdAntecipa = adicionaBotao(QStringLiteral("cmdAntecipa"), QStringLiteral("&Alterar Datas por Faixa"),
                                QStringLiteral("Atualizar datas de início da OPs por faixa."));
    cmdAbrir = adicionaBotao(QStringLiteral("cmdAbrir"), QStringLiteral("&Desefetiva"), QStringLiteral("Defetivar todas as OPs."));
    cmdEncerrar = adicionaBotao(QStringLiteral("cmdEncerrar"), QStringLiteral("&Efetiva"), QStringLiteral("Efetivar todas as OPs."));
    connect(cmdAntecipa, &QPushButton::clicked, this, &frmMovSFCEop::cmdAntecipa_Click);
    connect(cmdAbrir, &QPushButton::clicked, this, &frmMovSFCEop::cmdAbrir_Click);
    connect(cmdEncerrar, &QPushButton::clicked, this, &frmMovSFCEop::cmdEncerrar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
}

ManutencaoOP::FiltroEfetivacao frmMovSFCEop::filtro() const
{
    const ValoresFiltro v = valores();
    FiltroEfetivacao f;
    f.inicioIni = v[QStringLiteral("txtEntregaInicial")];
    f.inicioFim = v[QStringLiteral("txtEntregaFinal")];
    f.subcentroIni = Pad(v[QStringLiteral("txtSubCentroIni")], kLargSubcentro);
    f.subcentroFim = Pad(v[QStringLiteral("txtSubCentroFin")], kLargSubcentro);
    return f;
}

bool frmMovSFCEop::ValidaParametros()
{
    QLineEdit* ini = caixa(QStringLiteral("txtSubCentroIni"));
    QLineEdit* fim = caixa(QStringLiteral("txtSubCentroFin"));
    for (QLineEdit* e : {ini, fim}) {
        QString t = e->text();
        TiraApostrofo(t);
        e->setText(Pad(t, kLargSubcentro));
    }
    if (!validaCampos())
        return false;
    if (ini->text() > fim->text()) {
        Aviso(QStringLiteral("Subcentro inicial deverá ser maior que o final"));
        ini->setFocus();
        return false;
    }
    return true;
}

void frmMovSFCEop::executaConsulta()
{
    FormConsulta::executaConsulta();
    // Nothing found: one blank row (no "Sem movimento" text here).
    if (!listou())
        for (int col = 0; col < grdconsulta()->colunas(); ++col)
            grdconsulta()->setTexto(1, col, QString());
}

void frmMovSFCEop::limpaFiltros()
{
    // Both ends of both ranges emptied (the final subcentre too).
    for (const char* n : {"txtEntregaInicial", "txtEntregaFinal", "txtSubCentroIni", "txtSubCentroFin"})
        caixa(QString::fromLatin1(n))->clear();
}

void frmMovSFCEop::focoDataInicial() { caixa(QStringLiteral("txtEntregaInicial"))->setFocus(); }

void frmMovSFCEop::grdconsulta_DblClick(int linha)
{
    Grade& g = *grdconsulta();
    if (linha <= 0 || linha >= g.linhas() || g.texto(linha, 0).trimmed().isEmpty())
        return;
    TravaLimparFim trava(this);
    if (!ValidaParametros())
        return;
    const QString op = g.texto(linha, 0);
    const bool efetivada = !g.texto(linha, kColunaEfetivacao).trimmed().isEmpty();
    if (!Pergunta(efetivada ? QStringLiteral("Deseja Desefetivar esta Ordem de Produção ? ")
                            : QStringLiteral("Deseja Efetivar esta Ordem de Produção ? ")))
        return;
    try {
        {
            Ampulheta a;
            habilitaDados(false);
            efetivada ? DesefetivaOP(ctx(), op) : EfetivaOP(ctx(), op);
        }
        MostraFalhas(ctx());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    cmdConsultar_Click();
}

void frmMovSFCEop::todas(bool efetiva)
{
    TravaLimparFim trava(this);
    if (!ValidaParametros() ||
        !Pergunta(efetiva ? QStringLiteral("Deseja efetivar todas as Ordens de Produção ? ")
                          : QStringLiteral("Deseja desefetivar todas as Ordens de Produção ? "))) {
        focoDataInicial();
        return;
    }
    Grade& g = *grdconsulta();
    if (g.linhas() < 2) {
        focoDataInicial();
        return;
    }
    if (g.texto(1, 1).trimmed().isEmpty()) {
        Aviso(kMsgNadaATratar);
        focoDataInicial();
        return;
    }
    QStringList ops;
    for (int r = 1; r < g.linhas(); ++r)
        if (g.texto(r, kColunaEfetivacao).trimmed().isEmpty() == efetiva)
            ops << g.texto(r, 0);
    try {
        {
            Ampulheta a;
            habilitaDados(false);
            efetiva ? EfetivaOPs(ctx(), ops) : DesefetivaOPs(ctx(), ops);
        }
        MostraFalhas(ctx());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    cmdConsultar_Click();
    focoDataInicial();
}

void frmMovSFCEop::cmdEncerrar_Click() { todas(true); }

void frmMovSFCEop::cmdAbrir_Click() { todas(false); }

void frmMovSFCEop::cmdAntecipa_Click()
{
    if (!ValidaParametros())
        return;
    const FiltroEfetivacao f = filtro();
    OrigemAlteracao o;
    o.daLista = false;
    o.inicioIni = f.inicioIni;
    o.inicioFim = f.inicioFim;
    o.subcentroIni = f.subcentroIni;
    o.subcentroFim = f.subcentroFim;
    abreDetalhe(new frmMovSFCAnO(ctx(), o), true);
}

} // namespace qor
