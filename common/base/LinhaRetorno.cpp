/*
 * Writes and reads the return line. Only the connection string may vary in width, so reading finds
 * the other fields by counting back from the end of the line.
 */
#include "common/base/LinhaRetorno.h"

namespace qor {

namespace {
QString Ajusta(const QString& v, int largura) { return v.leftJustified(largura, QLatin1Char(' '), true); }
} // namespace

QString MontaLinhaRetorno(const QString& stringConexao, const QString& arquivoConexao, const QString& empresa,
                          const QString& matricula, const QString& tipoBanco, const QString& sepDecimal,
                          const QString& senha)
{
    const QString conexao = stringConexao.size() > 60 ? stringConexao : Ajusta(stringConexao, 60);
    // The company is also cut to its two columns: "5" gives "05", "123" gives "12".
    return conexao + Ajusta(arquivoConexao, 15) + empresa.rightJustified(2, QLatin1Char('0'), true) +
           Ajusta(matricula, 15) + Ajusta(tipoBanco, 15) + Ajusta(sepDecimal, 1) + Ajusta(senha, 8);
}

LinhaRetorno LeLinhaRetorno(const QString& linha)
{
    const QString l = linha.size() < kLarguraLinhaRetorno ? Ajusta(linha, kLarguraLinhaRetorno) : linha;
    // At least 60, thanks to the padding above. A 70-character connection makes a line of 126, so
    // the fixed fields start at 70.
    const int inicioFixos = l.size() - kLarguraCamposFixosRetorno;
    const QString fixos = l.mid(inicioFixos);
    LinhaRetorno r;
    r.stringConexao = l.left(inicioFixos).trimmed();
    r.arquivoConexao = fixos.mid(0, 15);
    r.empresa = fixos.mid(15, 2);
    r.matricula = fixos.mid(17, 15);
    r.tipoBanco = fixos.mid(32, 15).trimmed();
    r.sepDecimal = fixos.mid(47, 1);
    r.senha = fixos.mid(48, 8);
    return r;
}

} // namespace qor
