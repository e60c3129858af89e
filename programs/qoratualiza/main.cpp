// qoratualiza: brings the database of a connection file to the schema version of these
// programs, in one transaction; every row is kept and derived rows are computed from them. A
// database already at that version is left as it is; one of a newer version is refused.
//   qoratualiza CONEXAO.INI
// The file is looked for as given, then in the programs' folder (where the launcher lists
// its connection files).

#include "common/base/Configuracao.h"
#include "common/sessao/ModConexao.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Atualiza o banco de dados de uma conexão para a versão destes programas."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"conexao"_s, u"Arquivo de conexão (por exemplo DEMO.INI)."_s);
    p.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (p.positionalArguments().size() != 1) {
        err << "Informe o arquivo de conexão: qoratualiza CONEXAO.INI\n";
        return 2;
    }
    const QString pastaProgramas = QCoreApplication::applicationDirPath();
    QString arquivo = p.positionalArguments().first();
    if (!QFileInfo::exists(arquivo))
        arquivo = QDir(pastaProgramas).filePath(arquivo);
    try {
        const qor::ArquivoConexao a = qor::LeArquivoConexao(arquivo);
        if (a.vazio || a.stringConexao.trimmed().isEmpty()) {
            err << "Arquivo de conexão inválido: " << arquivo << "\n";
            return 2;
        }
        const auto motor = qor::esquema::motorDaConexao(a.stringConexao);
        auto bd = plat::BancoDados::abre(a.stringConexao, qor::OpcoesAberturaBanco(pastaProgramas));
        plat::Transacao t(*bd);
        const auto r = qor::esquema::atualizaEsquema(*bd, motor, [&](int numero, const QString& nome) {
            out << "Passo " << numero << " (" << nome << ")\n";
            out.flush();
        });
        if (r.de == r.para) {
            out << "O banco já está na versão " << r.para << ".\n";
            return 0;
        }
        out << "Confirmando...\n";
        out.flush();
        // Tests interrupt the upgrade here, with everything written but not confirmed.
        if (qEnvironmentVariableIsSet("QOR_TESTE_PARA_ANTES_DE_CONFIRMAR"))
            for (;;)
                pause();
        t.confirma();
        out << "Banco atualizado da versão " << r.de << " para a versão " << r.para << ".\n";
    } catch (const std::exception& e) {
        err << "Falha: " << QString::fromUtf8(e.what()) << "\nO banco ficou como estava.\n";
        return 1;
    }
    return 0;
}
