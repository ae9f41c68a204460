#pragma once
// The contact book's work without the window: the group list, the search
// list, loading a contact (the re-check login first when it is protected),
// saving with the name-change question, deleting the loaded contact, the
// birth date as typed, and the whole-table XML backup. The window keeps one
// of these, reads its controls into a Contato and writes what comes back.
#include "contacts/Contato.h"
#include "context/EstadoAlteracao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuq {

class ContextoSistema;
class Recordset;
class ZUQUtil;

// The group entry that stands for every group.
inline const QString GrupoTodos = QStringLiteral("--Todos--");

// One entry of the search list: the row it stands for and its padlock.
struct ItemAgenda {
  QString Grupo;
  QString Nome;
  bool SolicitaSenha = false;
};

// The re-check login (the login window with NomeMenu "-1"): true when a
// password was confirmed. The logged-in user of the run stays the same.
using SolicitaLoginContato = std::function<bool()>;

class CadastroContato {
 public:
  explicit CadastroContato(ContextoSistema& ctx);

  // The contact on the form: its stored name and group as loaded; empty for
  // a new contact.
  const QString& nomeCarregado() const { return nomeCarregado_; }
  const QString& grupoCarregado() const { return grupoCarregado_; }
  bool temContatoCarregado() const { return !nomeCarregado_.isEmpty(); }

  // The form's unsaved changes: any edit marks it; the Save button follows it.
  EstadoAlteracao& estado() { return estado_; }

  // "--Todos--" followed by the groups.
  QStringList CarregaGrupoNota() const;

  // The list's column headers: every column of tbCadAgenda but the first
  // (Grupo), in table order.
  QStringList ExibirColunas() const;

  // The list for a search text (trimmed; matched anywhere in the name, "%"
  // and "_" taken literally) in a group ("--Todos--" or empty for all),
  // ordered by name then group.
  QList<ItemAgenda> CarregarcboTituloPorString(const QString& texto, const QString& grupo) const;

  enum class Carga { Carregado, LoginRecusado, NaoEncontrado, Erro };
  // Loads the row of this group and name into *contato. A protected contact
  // asks for the re-check login first; without it nothing is loaded. Any
  // outcome but Carregado leaves the form as a new contact (as Novo).
  Carga Preencher(const QString& grupo, const QString& nome, const SolicitaLoginContato& login,
                  Contato* contato);

  // A new, empty contact: nothing loaded, no unsaved changes.
  void Novo();

  // Saves the form (the changed flag is then cleared). `formulario` holds the
  // boxes' texts and the note as written by NotaRtf; the birth date comes
  // from `textoNascimento` as the date box shows it. Refusals are told
  // through the messages service: "Informe o Nome", "Informe o Grupo",
  // "Data de nascimento inválida", a name already used in the group, and the
  // name-change question answered No. The row written is the loaded name in
  // the form's group: a changed group adds the contact there. Writing over a
  // different protected contact asks for the re-check login.
  bool Gravar(const Contato& formulario, const QString& textoNascimento,
              const SolicitaLoginContato& login);

  // Deletes the loaded contact (its stored name and group) after
  // "Deseja excluir <grupo> - <nome> ?". Nothing for a new contact. True when
  // deleted; the form is then a new contact.
  bool Excluir();

  // The XML backup of the whole table (1 export, 2 import). When the table
  // holds a protected contact the re-check login comes first; without it
  // nothing is written or changed. True when done (the window then reloads).
  bool XmlExportacaoImportacao(ZUQUtil& util, int direcao, const SolicitaLoginContato& login);

  // --- shared with the import, the export and the command line ---

  // The distinct groups, trimmed, in order.
  static QStringList grupos(ContextoSistema& ctx);
  // The columns of tbCadAgenda in table order, Grupo first, trimmed.
  static QStringList colunas(ContextoSistema& ctx);
  // The search of the book.
  static QList<ItemAgenda> pesquisa(ContextoSistema& ctx, const QString& texto,
                                    const QString& grupo);
  // The row of this group and name; nothing when there is none (or on error,
  // with *erro set).
  static std::optional<Contato> leContato(ContextoSistema& ctx, const QString& grupo,
                                          const QString& nome, bool* erro = nullptr);
  // The current row of a result set of tbCadAgenda (missing values empty).
  static Contato contatoDoRegistro(const Recordset& rs);
  // True when any contact asks for a password.
  static bool existeContatoProtegido(ContextoSistema& ctx);

  // The birth date box: "__/__/____" (or nothing typed) is 0; a whole valid
  // date "DD/MM/YYYY" is its day number; anything else is not a date.
  static std::optional<int> leDataNasc(const QString& texto);
  // What the box shows for a day number: "__/__/____" for 0.
  static QString textoDataNasc(int dia);
  // "DD/MM/YYYY", or empty for 0.
  static QString dataNascFormatada(int dia);

 private:
  ContextoSistema& ctx_;
  EstadoAlteracao estado_;
  QString nomeCarregado_;
  QString grupoCarregado_;
};

}  // namespace zuq
