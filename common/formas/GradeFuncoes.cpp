#include "common/formas/GradeFuncoes.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::funcoes {

namespace {

const QColor kVermelho(255, 0, 0);
// The statement's other fields.
const QString kCampoDescricao = u"DescricaoF"_s;
const QString kCampoModulo = u"MODULO"_s;
const QString kCampoMenu = u"NOME"_s;

} // namespace

// The grid: the description indented by menu depth, then its module; a header click sorts
// nothing.
QVector<ColunaConsulta> Colunas()
{
    return {ColunaConsulta::texto(u"Descrição"_s, kDescricao).semOrdenacao(),
            ColunaConsulta::texto(u"Módulo"_s, kModulo).semOrdenacao()};
}

// The codes of the running program's menu functions (an entry without a code of its own
// stands under the previous entry's).
QSet<QString> FuncoesDoPrograma(const JanelaPrincipal* j)
{
    QSet<QString> codigos;
    if (!j)
        return codigos;
    QString anterior;
    for (const EntradaMenu& e : j->tabela()) {
        const QString valor = NumeroAjuda(e).trimmed().isEmpty() ? anterior : NumeroAjuda(e).trimmed();
        anterior = valor;
        if (!valor.isEmpty() && e.objeto.toUpper().startsWith(QLatin1String("MNU")))
            codigos.insert(valor);
    }
    return codigos;
}

bool DoPrograma(const Registro& r, const QSet<QString>& programa)
{
    const QString codigo = Pad(r.texto(kFuncao), 8).trimmed();
    return !codigo.isEmpty() && codigo != QLatin1String("0") && programa.contains(codigo);
}

// A function of the statement as a grid row: its description after a "-" for each character
// of its code, a submenu's access-key mark left out; the running program's functions in red.
LinhaCalculada LinhaFuncao(const plat::Registros& rs, const QSet<QString>& programa)
{
    const QString funcao = rs.texto(kFuncao);
    QString descricao = QString(funcao.trimmed().size(), QLatin1Char('-')) + SemBrancosFim(rs.texto(kCampoDescricao));
    const bool submenu = descricao.contains(QLatin1Char('&'));
    if (submenu)
        TiraEComercial(descricao);
    LinhaCalculada l(Registro{{kFuncao, SemBrancosFim(funcao)},
                              {kMenu, SemBrancosFim(rs.texto(kCampoMenu))},
                              {kDescricao, descricao},
                              {kModulo, SemBrancosFim(rs.texto(kCampoModulo))},
                              {kSubmenu, submenu}});
    if (DoPrograma(l.registro, programa))
        for (const QString& coluna : {kDescricao, kModulo})
            l.coresTexto.insert(coluna, kVermelho);
    return l;
}

// A listed function's report line: a submenu marked "*", then its module.
void ImprimeFuncao(Relatorio& r, const Registro& x)
{
    r.iniciaLinha(2);
    const QString marca = x.valor(kSubmenu).toBool() ? u"* "_s : u"  "_s;
    r.escreve(1, Pad(marca + x.aparado(kDescricao), 100));
    r.escreve(102, Pad(x.aparado(kModulo), 54));
    r.proximaLinha();
}

} // namespace qor::funcoes
