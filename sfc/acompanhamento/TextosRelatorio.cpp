#include "sfc/acompanhamento/TextosRelatorio.h"

#include "common/base/TextoOps.h"
#include "sfc/plano/FiltroPlano.h"

namespace qor::sfc {

QString TextoDatasAcomp(const QString& nome, const QString& inicial, const QString& final)
{
    if (inicial.trimmed().isEmpty() && final.trimmed().isEmpty())
        return nome + QStringLiteral(" : TODAS ");
    return TextoFaixaDatas(nome, inicial, final);
}

QString LinhaDatasFamilia(const FiltroProducaoFamilia& f)
{
    QVector<QPair<int, QString>> datas{{1, TextoDatasAcomp(QStringLiteral("DATA DE INÍCIO"), f.inicioInicial, f.inicioFinal)},
                                       {48, TextoDatasAcomp(QStringLiteral("DATA DE NECESSIDADE"), f.necessidadeInicial, f.necessidadeFinal)}};
    if (f.status.emProcesso || f.status.encerradas)
        datas << qMakePair(103, TextoDatasAcomp(QStringLiteral("DATA DE EFETIVAÇÃO"), f.efetivacaoInicial, f.efetivacaoFinal));
    return LinhaEm(datas);
}

QString TextoStatusAcomp(const StatusOP& s)
{
    return QStringLiteral("- STATUS DE OP:") + (s.abertas ? QStringLiteral(" ") : QString()) + TextoStatusRelatorio(s);
}

void ColocaValores(QString& linha, const QString& prevista, const QString& realizada, const QString& percentual)
{
    ColocaNumero(linha, 112, 16, prevista);
    ColocaNumero(linha, 129, 16, realizada);
    ColocaNumero(linha, 146, 10, percentual);
}

QString LinhaEm(const QVector<QPair<int, QString>>& textos)
{
    QString l;
    for (const auto& [coluna, texto] : textos)
        Coloca(l, coluna, texto);
    return l;
}

QString TitulosValores(const QVector<QPair<int, QString>>& textos)
{
    QVector<QPair<int, QString>> t = textos;
    t << qMakePair(113, QStringLiteral("QTD. A PRODUZIR")) << qMakePair(131, QStringLiteral("QTD. PRODUZIDA"))
      << qMakePair(146, QStringLiteral("% ATENDIDO"));
    return LinhaEm(t);
}

} // namespace qor::sfc
