#include "common/quadro/GradeDeclarada.h"

#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Db.h"

namespace qor {

namespace {

QString SemBrancosFinais(const QString& t)
{
    int n = static_cast<int>(t.size());
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

} // namespace

QString LinhaConsulta::texto(const QString& campo) const { return rs_.texto(campo); }

double LinhaConsulta::numero(const QString& campo) const { return ConverteNumero(c_, rs_.campo(campo)); }

int ColunaDeclarada(const ColunasConsulta& colunas, const QString& nome)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].identificador() == nome)
            return i;
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].campo == nome)
            return i;
    return -1;
}

void CabecalhoDeclarado(Grade& g, const ColunasConsulta& colunas)
{
    const int n = static_cast<int>(colunas.size());
    g.setColunas(n);
    g.setLinhas(1);
    g.limpaTextos();
    OcultaColunas(g, n);
    for (int col = 0; col < n; ++col) {
        const ColunaConsulta& k = colunas[col];
        g.setTexto(0, col, k.titulo);
        if (!k.oculta)
            AjustaCelula(g, 0, col, k.alinhamento == AlinDireita ? AlinDireitaTopo : k.alinhamento, k.titulo);
    }
}

QStringList CelulasDeclaradas(const ColunasConsulta& colunas, const LinhaConsulta& l)
{
    QStringList celulas;
    celulas.reserve(colunas.size());
    for (const ColunaConsulta& k : colunas) {
        if (k.calcula) {
            celulas << k.calcula(l);
            continue;
        }
        switch (k.formato) {
        case FormatoColuna::Texto:
            celulas << l.texto(k.campo);
            break;
        case FormatoColuna::Data:
            celulas << DataBarras(l.texto(k.campo));
            break;
        case FormatoColuna::Numero:
            celulas << NumeroTela(l.numero(k.campo), k.decimais);
            break;
        case FormatoColuna::NumeroSimples:
            celulas << NumeroSimples(l.numero(k.campo), k.decimais);
            break;
        }
    }
    return celulas;
}

int PreencheDeclarada(Contexto& c, Grade& g, const ColunasConsulta& colunas, plat::Registros& rs,
                      const std::function<void(const LinhaConsulta&)>& porLinha)
{
    const int n = static_cast<int>(colunas.size());
    int listadas = 0;
    for (; !rs.eof(); rs.proximo()) {
        const LinhaConsulta l(c, rs);
        const QStringList celulas = CelulasDeclaradas(colunas, l);
        g.adicionaLinha(celulas);
        ++listadas;
        if (porLinha)
            porLinha(l);
        const int r = g.linhas() - 1;
        for (int col = 0; col < n; ++col) {
            const ColunaConsulta& k = colunas[col];
            if (k.oculta)
                continue;
            // One blank more than the fitting gives: the grid draws its cells with a margin.
            AjustaCelula(g, r, col, k.alinhamento, SemBrancosFinais(celulas[col]) + QLatin1Char(' '));
            if (k.cor) {
                const QColor cor = k.cor(l);
                if (cor.isValid())
                    g.setCorFundo(r, col, cor);
            }
        }
    }
    return listadas;
}

void OrdenaDeclarada(Grade& g, const ColunasConsulta& colunas, int coluna, bool& alterna, bool ascendenteAntes)
{
    if (coluna < 0 || coluna >= colunas.size())
        return;
    const ColunaConsulta& k = colunas[coluna];
    if (k.oculta || !k.ordenavel)
        return;
    if (k.ordenaPor.isEmpty()) {
        g.ordena(coluna, ascendenteAntes ? alterna : !alterna);
    } else {
        const int chave = ColunaDeclarada(colunas, k.ordenaPor);
        if (chave < 0)
            return;
        g.ordena(chave, !ascendenteAntes && k.chaveDescendenteAntes ? !alterna : alterna);
    }
    alterna = !alterna;
}

} // namespace qor
