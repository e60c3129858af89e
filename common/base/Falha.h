#pragma once
// Failures the domain code reports to its screen. Domain code (the planning library, record
// modules, SQL builders, calculations) never opens a window: where it used to show a box it
// records a Falha in the context's list and goes on as before (returns its empty value, or
// its failure value to the caller). The screen shows the list with MostraFalhas
// (common/sessao/MostraErro.h) once the unit of work has ended, so no box stays open while a
// transaction holds its locks.

#include "platform/Erro.h"

#include <QList>
#include <QString>
#include <utility>

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgRegistroBloqueado = u"Impossível gravar dados, Registro está bloqueado por outro usuário"_s;
inline const QString kMsgExcedeCapacidadeConsulta = u"Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros"_s;
inline const QString kMsgExcedeCapacidadeLista = u"Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação"_s;
inline const QString kMsgNaoPodeExcluir = u"Não pode ser excluído, há registros associados a ele."_s;
inline const QString kMsgParametrosConexao = u"Verifique parâmetros de conexão e permissão de acesso."_s;

// Whether an error is a delete refused because other rows refer to the record.
inline bool ErroExclusaoRecusada(const plat::Erro& e)
{
    return e.numero() == plat::ErroRegistroRelacionado || e.numero() == plat::ErroExclusaoRelacionada;
}

struct Falha {
    enum class Caixa {
        Erro,  // the standard error box: the error (number, text, source, failing SQL) and the context line
        Aviso  // a message with the exclamation icon (a lock, a refused delete): the text alone
    };
    Caixa caixa = Caixa::Erro;
    plat::Erro erro{0, QString()};
    QString texto; // Erro: the context line of the box; Aviso: the message

    static Falha deErro(const plat::Erro& e, const QString& contexto = QString()) { return {Caixa::Erro, e, contexto}; }
    static Falha deAviso(const QString& mensagem) { return {Caixa::Aviso, plat::Erro(0, QString()), mensagem}; }
};

// The failures of the work since the screen last showed them, in the order they happened.
class Falhas {
public:
    void registra(Falha f) { lista_.append(std::move(f)); }
    void registraErro(const plat::Erro& e, const QString& contexto = QString()) { registra(Falha::deErro(e, contexto)); }
    void registraAviso(const QString& mensagem) { registra(Falha::deAviso(mensagem)); }

    bool vazia() const { return lista_.isEmpty(); }
    int tamanho() const { return lista_.size(); }
    const QList<Falha>& lista() const { return lista_; }
    // Hands the failures over and empties the list.
    QList<Falha> retira() { return std::exchange(lista_, {}); }
    // Forgets the failures recorded after the first `tamanho` (those of a unit run again).
    void reduz(int tamanho)
    {
        if (tamanho < lista_.size())
            lista_.resize(tamanho);
    }

private:
    QList<Falha> lista_;
};

// Text of the standard error box of an error (program: the current form's name).
QString TextoErro(const QString& formAtual, const plat::Erro& erro, const QString& contexto);

} // namespace qor
