#pragma once
// The user registry without its window (sysfrmUsuario "Cadastro de
// Usuários"): the levels and users a logged-in user may manage, reading,
// saving and deleting one user, and the finder's request. A user manages
// only users of a lower rank than his own (a larger level number) and gives
// them only such levels; every function takes that operator's level, as it
// was when the window opened.
#include "context/VetorLocalizar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zuq {

class BancoDados;
class ContextoSistema;
class EstadoAlteracao;

// The key value of a login name typed into the user combo and not yet saved.
inline constexpr qint64 ChaveNovoUsuario = 999999999;

struct NivelUsuario {
  int nivel = 0;
  QString nome;
};

// The levels a user of level `nivelOperador` may give: from 10 ("Todos")
// down to the one just below his own. Empty for level 10 and for nobody.
QList<NivelUsuario> NiveisOferecidos(const ContextoSistema& ctx, int nivelOperador);

// The name of a level ("Administrador" ... "Todos"); the number as text when
// it is none of the ten.
QString NomeNivel(const ContextoSistema& ctx, int nivel);

struct ItemUsuario {
  qint64 codigo = 0;
  QString usuario;
  QString nome;
  int nivel = 0;
  bool inativo = false;
};

// The users a user of level `nivelOperador` sees, in the order of the user
// combo: highest code first. `ok` is false when the query failed.
QList<ItemUsuario> UsuariosVisiveis(BancoDados& banco, int nivelOperador, bool* ok = nullptr);

// Every field of the window, as stored.
struct DadosUsuario {
  qint64 codigo = 0;
  QString Usuario;  // the login name
  QString Nome;
  int Nivel = 0;
  int Sexo = 1;       // 1 male, 0 female
  int tp_civil = -1;  // 0..3 ("Solteiro(a)" ... "Viuvo(a)"), -1 none
  QDate dtNasc;       // null: no date
  QString nm_rua, nr_rua, nm_complemento, nm_bairro, nm_cidade, nm_estado, nr_cep;
  QString nr_tel1, nr_tel2, nr_tel3, nr_tel4, nr_fax, nm_caixa, e_mail, site;
  bool UsuInativo = false;
};

// The highest user code plus 1 (1 for an empty table).
qint64 RetornaProxCodUsuario(BancoDados& banco);

// The user with this code when the operator may see him; nullopt otherwise
// (no such user, a new login name, the empty-list item).
std::optional<DadosUsuario> PreencherUsuario(BancoDados& banco, qint64 codigo, int nivelOperador);

struct ResultadoGravacaoUsuario {
  enum class Situacao { Recusado, Falhou, Incluido, Alterado };
  Situacao situacao = Situacao::Recusado;
  QString mensagem;   // the refusal, or "Incluido com sucesso !" / "Alterado com sucesso !"
  qint64 codigo = 0;  // the user's code after a save
  qint64 erro = 0;    // the gateway's error number when it failed
  bool gravou() const { return situacao == Situacao::Incluido || situacao == Situacao::Alterado; }
};

// Saves the form for the selected key (`chave`: a user's code, or
// ChaveNovoUsuario for a typed login name, or 0 when nothing is selected).
// Refused, in this order: "Informe o nome", "Informe o Usuário", "Informe o
// nível do usuário" (no level, or one the operator may not give), a login
// name another user already has, a user of the operator's rank or above.
// A key without a row inserts a user: the next free code (or the key
// itself, when it is a real code), the password the login name in capitals
// (stored as a hash), `antesDeIncluir` called right before (the window warns
// that the password is the login name). A row is updated, never its password.
// The login name is stored trimmed and in capitals, the name trimmed, the
// date and the operating-system user of the change stamped. Success only when
// the statement ran (one transaction).
ResultadoGravacaoUsuario GravarUsuario(ContextoSistema& ctx, const DadosUsuario& dados,
                                       qint64 chave, int nivelOperador,
                                       const std::function<void()>& antesDeIncluir = {});

// The delete through the shared confirmation ("Deseja excluir <código> -
// <login> ?"), only of a saved user the operator may manage. True when it ran.
bool ExcluirUsuario(ContextoSistema& ctx, qint64 chave, const QString& login, int nivelOperador,
                    EstadoAlteracao* estado, const QString& titulo = QString());

// The finder's request: "nome" on systbusuario, code Cod_Usu, restricted to
// the users the operator may see ("Nivel > ?", bound).
VetorLocalizar vetorLocalizarUsuario(int nivelOperador);

// The texts the window shows.
QString textoAvisoNovoUsuario();         // the two-line warning before an insert
QString textoNenhumUsuarioCadastrado();  // "Não há usuário cadastrado"
QStringList estadosCivis();              // "Solteiro(a)" ... "Viuvo(a)"

}  // namespace zuq
