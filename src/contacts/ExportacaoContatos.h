#pragma once
// The export of one group's contacts to a delimited text file, without the
// window: the columns of tbCadAgenda, the group's contacts as the list shows
// them, and the file (a title line, then one line per contact) written
// whole or not at all. Protected contacts are listed and written only when
// the caller says the re-check login was confirmed.
#include <QList>
#include <QString>
#include <QStringList>

namespace zuq {

class ContextoSistema;
class ZUQUtil;

// The contacts of a group as the export list shows them: per contact the
// value of every column, in column order.
struct ListaExportacao {
  QStringList colunas;
  QList<QStringList> contatos;
  int protegidosOmitidos = 0;  // protected contacts left out of the list
};

class ExportacaoContatos {
 public:
  explicit ExportacaoContatos(ContextoSistema& ctx);

  // What the label says when the re-check login was refused.
  static QString textoProtegidosOmitidos();

  // The groups, trimmed (no "--Todos--"; the window selects the first).
  QStringList CarregaGrupoNota() const;
  // The columns of tbCadAgenda in table order, Grupo first.
  QStringList ExibirColunas() const;
  // The group's contacts ordered by name: texts trimmed (missing ones
  // empty), DataNasc "DD/MM/YYYY" or empty, yes/no "True"/"False", the note
  // as stored. Protected contacts only with `incluirProtegidos`.
  ListaExportacao CarregarcboTituloPorString(const QString& grupo, bool incluirProtegidos) const;

  // The file's lines: the names of the checked columns (indexes into
  // lista.colunas), each followed by the delimiter; then per contact its
  // values of those columns, separated by the delimiter, each written so that
  // the import reads it back (TextoDelimitado::campo).
  static QStringList linhasArquivo(const ListaExportacao& lista, const QList<int>& marcadas,
                                   const QString& delimitador);

  // Writes the lines, each ended by CR LF, as UTF-8 with a byte-order mark,
  // through a temporary file that replaces the chosen one only when whole.
  static bool gravaArquivo(const QString& caminho, const QStringList& linhas, QString* erro);

  // The export without a dialog: refuses (with a message) no checked column
  // ("Marque ao menos uma coluna para exportar.") and a blank delimiter or
  // one holding a double quote; otherwise writes the file with the wait
  // window. *contatos receives the lines written after the title.
  bool exporta(const QString& caminho, const ListaExportacao& lista, const QList<int>& marcadas,
               const QString& delimitador, int* contatos = nullptr);

  // "Exportar": the checks, the save dialog ("*.txt"; "Arquivo Inválido!"
  // when cancelled), the file and "Salvo com sucesso !".
  bool Gravar(ZUQUtil& util, const ListaExportacao& lista, const QList<int>& marcadas,
              const QString& delimitador);

 private:
  bool confereEscolhas(const QList<int>& marcadas, const QString& delimitador) const;

  ContextoSistema& ctx_;
};

}  // namespace zuq
