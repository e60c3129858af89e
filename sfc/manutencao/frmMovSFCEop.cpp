#include "sfc/manutencao/frmMovSFCEop.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/Efetivacao.h"
#include "sfc/manutencao/frmMovSFCAnO.h"

namespace qor {

using namespace ManutencaoOP;

namespace {

// Every question of the form ends so.
const QString kFimPergunta = QStringLiteral("\n\r ");
const QString kDataInicial = QStringLiteral("txtEntregaInicial");
const MensagensData kDatas{kMsgDataInvalidaFormato, QStringLiteral("Data final deve ser maior ou igual a data inicial"), true};

FiltroEfetivacao Filtro(const ValoresFiltro& v)
{
    FiltroEfetivacao f;
    f.inicioIni = v[kDataInicial];
    f.inicioFim = v[QStringLiteral("txtEntregaFinal")];
    f.subcentroIni = Pad(v[QStringLiteral("txtSubCentroIni")], kLargSubcentro);
    f.subcentroFim = Pad(v[QStringLiteral("txtSubCentroFin")], kLargSubcentro);
    return f;
}

// The effective date as stored; blank or zeros: not released.
QString Efetivacao(const LinhaConsulta& l)
{
    const QString e = l.texto(QStringLiteral("Efetivacao")).trimmed();
    return e.isEmpty() ? QStringLiteral("00000000") : e;
}

bool Efetivada(const Registro& r)
{
    const QString e = r.aparado(QStringLiteral("Efetivacao"));
    return !e.isEmpty() && e != QLatin1String("00000000");
}

// Releases (efetiva) or un-releases every listed order that needs it, each on its own.
auto Todas(bool efetiva)
{
    return [efetiva](Contexto& c, QVector<Registro>& linhas) {
        QStringList ops;
        for (const Registro& r : linhas)
            if (Efetivada(r) != efetiva)
                ops << r.texto(QStringLiteral("OP"));
        efetiva ? EfetivaOPs(c, ops) : DesefetivaOPs(c, ops);
        return QString();
    };
}

AcaoConsulta TodasAsOrdens(const QString& nome, const QString& legenda, const QString& dica, bool efetiva)
{
    return AcaoConsulta::escrita(nome, legenda, dica, Todas(efetiva))
        .sobre(AcaoConsulta::Alcance::Listadas)
        .perguntando((efetiva ? QStringLiteral("Deseja efetivar todas as Ordens de Produção ? ")
                              : QStringLiteral("Deseja desefetivar todas as Ordens de Produção ? ")) +
                     kFimPergunta)
        .recusandoSemLinhas(kMsgNadaATratar)
        .focoAposTerminar(kDataInicial)
        .focoAposRecusa(kDataInicial);
}

} // namespace

frmMovSFCEop::frmMovSFCEop(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovSFCEop"), QStringLiteral("Efetivar/Desefetivar Ordens de Produção"), pai)
{
    resize(980, 600);
    const QString dicaData = QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário.");
    const QString dicaSub = QStringLiteral("Informe o código do Subcentro. F2 - Consulta Subcentros.");
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kDataInicial, QStringLiteral("txtEntregaFinal"), QStringLiteral("Data de Início"), dicaData,
                             dicaData, kDatas);
    d.filtros += FaixaDeCodigos({QStringLiteral("txtSubCentroIni"), QStringLiteral("txtSubCentroFin"),
                                 QStringLiteral("Sub Centro"), kLargSubcentro, dicaSub, dicaSub,
                                 QStringLiteral("Subcentro inicial deverá ser maior que o final"), false,
                                 Fonte::lista(QStringLiteral("Selecione um Subcentro"),
                                              [](Contexto& c) { return SqlSubcentrosComOP(c); }),
                                 {}});
    // "&Limpar" empties the final subcentre too.
    d.filtros.last().valorAoLimpar(QString());
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlListaEfetivacao(c, Filtro(v)); };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("OP"), QStringLiteral("OP")),
        ColunaConsulta::texto(QStringLiteral("Código de Item"), QStringLiteral("Produto")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Data Início"), QStringLiteral("DataIni")).ordenadaPeloValor(),
        ColunaConsulta::texto(QStringLiteral("Hora Início"), QStringLiteral("HoraIni"), AlinCentro)
            .texto([](const LinhaConsulta& l) { return HoraTela(l.texto(QStringLiteral("HoraIni"))); })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return l.texto(QStringLiteral("HoraIni")).left(4); }),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 2).ordenadaPeloValor(),
        ColunaConsulta::data(QStringLiteral("Data Necessidade"), QStringLiteral("Necessidade")).ordenadaPeloValor(),
        ColunaConsulta::texto(QStringLiteral("Data Efetivação"), QStringLiteral("Efetivacao"), AlinCentro)
            .texto([](const LinhaConsulta& l) {
                const QString e = Efetivacao(l);
                return e == QLatin1String("00000000") ? QString(10, QLatin1Char(' ')) : DataBarras(e);
            })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return Efetivacao(l); }),
    };
    d.campos = {QStringLiteral("OP"), QStringLiteral("Efetivacao")};
    // Nothing found: one blank row.
    d.semMovimento = false;
    d.imprimeEExporta = false;
    d.dicaGrade = QStringLiteral("Consultando Ordens de Produção conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. Selecione a Ordem de Produção a efetivar ou desefetivar.");
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = QStringLiteral("Descricao");
    d.acoes = {
        AcaoConsulta::formulario(QStringLiteral("cmdAntecipa"), QStringLiteral("&Alterar Datas por Faixa"),
                                 QStringLiteral("Atualizar datas de início da OPs por faixa."),
                                 [](FormConsulta& f, const QVector<Registro>&) {
                                     return new frmMovSFCAnO(f.ctx(), OrigemAlteracao::daEfetivacao(Filtro(f.valores())));
                                 }),
        TodasAsOrdens(QStringLiteral("cmdAbrir"), QStringLiteral("&Desefetiva"), QStringLiteral("Defetivar todas as OPs."), false),
        TodasAsOrdens(QStringLiteral("cmdEncerrar"), QStringLiteral("&Efetiva"), QStringLiteral("Efetivar todas as OPs."), true),
    };
    // A double-click releases the order of its row, or un-releases it.
    d.duploClique = AcaoConsulta::escrita({}, {}, {}, [](Contexto& c, QVector<Registro>& linhas) {
                        const QString op = linhas.first().texto(QStringLiteral("OP"));
                        Efetivada(linhas.first()) ? DesefetivaOP(c, op) : EfetivaOP(c, op);
                        return QString();
                    }).perguntando([](const QVector<Registro>& linhas) -> QString {
        return (Efetivada(linhas.first()) ? QStringLiteral("Deseja Desefetivar esta Ordem de Produção ? ")
                                          : QStringLiteral("Deseja Efetivar esta Ordem de Produção ? ")) +
               kFimPergunta;
    });
    declara(std::move(d));
    cmdAntecipa = acao(QStringLiteral("cmdAntecipa"));
    cmdAbrir = acao(QStringLiteral("cmdAbrir"));
    cmdEncerrar = acao(QStringLiteral("cmdEncerrar"));
}

} // namespace qor
