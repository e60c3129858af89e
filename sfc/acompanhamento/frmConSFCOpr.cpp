#include "sfc/acompanhamento/frmConSFCOpr.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"

#include <QLineEdit>

namespace qor::sfc {

namespace {

const QString kAno = QStringLiteral("txtEntregaInicial");
const QColor kVermelho(255, 0, 0);

QString Mes(int i) { return QStringLiteral("M%1").arg(i + 1); }

// The row's cells right-aligned in 14 characters from print column 44, never cut.
QString Valores(QString linha, const QStringList& textos)
{
    for (int i = 0; i < textos.size(); ++i)
        ColocaNumero(linha, 44 + 14 * i, 14, textos[i]);
    return linha;
}

} // namespace

frmConSFCOpr::frmConSFCOpr(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, QStringLiteral("frmConSFCOpr"), QStringLiteral("Performance Anual de Ordens de Produção"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {ano(kAno, QStringLiteral("Ano"), QStringLiteral("Informe o ano a consultar. F2 - Consulta anos."))
                     .f2(Fonte::lista(QStringLiteral("Selecione um ano a consultar"), [](Contexto& x) { return SqlAnosPerformance(x); }))};
    // The rows are read once the year passed: the read that finds them is the existence check.
    d.existencia = {[this](FormConsulta& f) {
                        ano_ = f.caixa(kAno)->text().trimmed();
                        divisor_ = DivisorMedia(ano_, DataServidor(f.ctx()).date());
                        resultado_ = PerformanceAnual(f.ctx(), ano_);
                        return !resultado_.isEmpty();
                    },
                    kMsgSemInformacaoAno, kAno};
    d.linhas = [this](FormConsulta&) { return linhas(); };
    using K = ColunaConsulta;
    d.colunas = {K::texto(QStringLiteral("Status"), QStringLiteral("Status"))};
    for (int i = 0; i < 12; ++i)
        d.colunas << K::numero(NomeMes(QDate(2000, i + 1, 1)), Mes(i), 0);
    d.colunas << K::numero(QStringLiteral("Total"), QStringLiteral("Total"), 0) << K::numero(QStringLiteral("Média"), QStringLiteral("Media"), 0);
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.dicaGrade = QStringLiteral("Consultando Performance Anual de Ordens de Produção conforme parâmetros solicitados. F2-Copia seleção");
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = QStringLiteral("3.3.4.4-. Performance Anual de Ordens de Produção");
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString { return QStringLiteral("PERFORMANCE ANUAL DE ORDENS DE PRODUÇÃO ANO: ") + ano_; };
    // Two heading lines: "STATUS" and January to June, then July to December, the total and the average.
    d.relatorio.titulosDe = [](const FormConsulta& f) {
        QStringList t;
        for (int col = 1; col < f.grdconsulta()->colunas(); ++col)
            t << f.grdconsulta()->texto(0, col).trimmed().toUpper();
        return QStringList{Valores(QStringLiteral("STATUS"), t.mid(0, 6)), Valores(QString(), t.mid(6))};
    };
    d.relatorio.contadorCabecalho = 8;
    d.relatorio.reserva = 5;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) {
        if (f.celula(linha, QStringLiteral("Status")).trimmed().isEmpty())
            return QStringList();
        QStringList t;
        for (int col = 1; col < f.grdconsulta()->colunas(); ++col)
            t << f.grdconsulta()->texto(linha, col);
        return QStringList{Valores(f.celula(linha, QStringLiteral("Status")).trimmed().left(43), t.mid(0, 6)), Valores(QString(), t.mid(6))};
    };
    declaraAcompanhamento(std::move(d));
}

QVector<LinhaCalculada> frmConSFCOpr::linhas() const
{
    QVector<LinhaCalculada> r;
    for (const LinhaPerformance& p : resultado_) {
        LinhaCalculada l;
        l.registro.define(QStringLiteral("Status"), p.descricao);
        for (int i = 0; i < 12; ++i) {
            l.registro.define(Mes(i), p.meses[i]);
            if (p.meses[i] < 0)
                l.coresTexto.insert(Mes(i), kVermelho);
        }
        l.registro.define(QStringLiteral("Total"), p.total);
        l.registro.define(QStringLiteral("Media"), p.total / divisor_);
        if (p.total < 0) {
            l.coresTexto.insert(QStringLiteral("Total"), kVermelho);
            l.coresTexto.insert(QStringLiteral("Media"), kVermelho);
        }
        r << l;
    }
    return r;
}

} // namespace qor::sfc
