#pragma once
// The import of contacts from a delimited text file, without the window:
// reading the file and its first line's columns, the column choices of each
// field's list (remembered per file title), the preview that compares every
// line with the contact stored under the same name in the chosen group, and
// the save of the lines left marked, in one transaction. Refusals and
// questions go through the messages service; the wait window through the
// progress service.
#include "contacts/TextoDelimitado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zuq {

class ContextoSistema;
class ZUQUtil;

// The check-box lists, in the order of their tabs. Item i of every list is
// column i of the file's first line (from 0).
enum class ListaColuna {
  Nome,
  Endereco,
  Email,
  TelCelFax,
  Nota,
  TelRes,     // TelCasa
  TelCom,     // TelComercial
  TelFax,     // TelFax
  TelOutros,  // TelOutros
  DtNasc,     // DataNasc
  Obs,        // Observacao
  Protegido,  // SolicitaSenha
};
inline constexpr int QuantidadeListasColuna = 12;

// The columns checked in each list (indexed by ListaColuna), ascending.
using SelecaoColunas = std::array<QList<int>, QuantidadeListasColuna>;

// Marks of the preview's first column: only 1 is saved.
enum MarcaImportacao { MarcaIgual = 0, MarcaSalvar = 1, MarcaDiferente = 2 };

// Row colours as the grid styles of the shared colouring (background
// style numbers; 5 is grey text).
enum EstiloLinhaImportacao {
  EstiloIgual = 0,       // pale green: the stored contact is the same
  EstiloComparacao = 1,  // red: the stored contact shown under a differing line
  EstiloNova = 2,        // white: a new contact
  EstiloDiferente = 3,   // pale yellow: the stored contact differs
  EstiloIgnorada = 5,    // grey text: never saved (no name, protected contact)
};

// One row of the preview grid.
struct LinhaImportacao {
  int Marca = MarcaSalvar;
  // Columns 2 to 13 of the grid, as shown (the note as plain text, the
  // protection "Sim"/"Não").
  QString Nome, Endereco, Email, TelCelFax, Nota, DataNasc, TelCasa, TelComercial, TelFax,
      TelOutros, Observacao, SolicitaSenha;
  QString NotaArquivo;            // the note as the file has it, which is what is saved
  int DiaNascimento = 0;          // the line's birth date as a day number; 0 when none
  std::optional<bool> Protegido;  // the line's protection; none when it has no yes/no
  bool Comparacao = false;        // the row that shows the stored contact
  bool SomenteLeitura = false;    // its mark cannot be changed
  bool Existente = false;         // a contact of that name is stored in the group
  int LinhaArquivo = 0;           // the file's line (from 1); 0 for comparison rows
  int Estilo = EstiloNova;
  QString Dica;  // tooltip of a row that is never saved

  // The thirteen cells in grid order, the mark first.
  QStringList celulas() const;
};

class ImportacaoContatos {
 public:
  explicit ImportacaoContatos(ContextoSistema& ctx);

  // "lstNome", "lstEndereco", ... "lstDtNasc", "lstObs", "lstProtegido".
  static QString nomeLista(ListaColuna lista);
  // Caption of each list's tab.
  static QString legendaLista(ListaColuna lista);
  // A yes/no as files write it: "True"/"False", "Sim"/"Não", "1"/"0"
  // (letter case aside); anything else is none.
  static std::optional<bool> leSimNao(const QString& texto);
  // ";0;3;" for columns 0 and 3; ";" for none.
  static QString textoSelecao(const QList<int>& colunas);
  // The columns of a selection text, ascending, without repeats.
  static QList<int> colunasDaSelecao(const QString& texto);

  // The choices remembered for a file title, and remembering them (every
  // list) under "Contato-DefineColuna/<title>" as "NumColunasMarcada_<list>".
  SelecaoColunas selecaoLembrada(const QString& tituloArquivo) const;
  void lembraSelecao(const QString& tituloArquivo, const SelecaoColunas& selecao);

  // The groups, trimmed (the window selects the first).
  QStringList CarregaGrupoNota() const;

  // The folder picture: the open dialog; false after "Arquivo Inválido!".
  bool LocalizarArquivo(ZUQUtil& util, QString* caminho);

  // "Verificar Colunas": reads the file (its non-blank lines) and splits the
  // first line into the columns every list shows. False after a message:
  // "Arquivo Inválido ou Delimitador não definido!", a file that cannot be
  // read, or one with fewer than two lines.
  bool VerificarColunas(const QString& arquivo, const QString& delimitador);
  const QStringList& colunas() const { return colunas_; }
  const QString& tituloArquivo() const { return titulo_; }
  int quantidadeLinhasLidas() const { return int(registros_.size()); }

  // "Visualizar Dados": remembers the choices, builds the rows (marks,
  // comparison rows, styles) and orders them: differing lines first, each
  // followed by its comparison row, then new contacts, then the same ones,
  // by name within each. False after "Arquivo Inválido, Delimitador não
  // definido ou Clique em Verificar Colunas!".
  bool VisualizarDados(const QString& arquivo, const QString& delimitador, const QString& grupo,
                       const SelecaoColunas& selecao);
  const QList<LinhaImportacao>& linhas() const { return linhas_; }

  // The person's mark on a row; false (nothing changed) for rows whose mark
  // is fixed or for a mark other than 0, 1, 2.
  bool defineMarca(int indice, int marca);
  // The file's first line not saved (it is usually the titles).
  void desmarcaPrimeiraLinha();
  // Every differing line to be saved over its stored contact.
  void marcaDiferentesParaSalvar();

  // Saves the rows marked 1 into the group of the preview, in one
  // transaction: name and group, every field with a chosen column (the others
  // keep what is stored; a new contact without a birth date gets 0), the
  // birth date and the protection when the line has them. A line never
  // reaches a stored protected contact (its row is fixed at 0), so an import
  // never removes a protection; it may protect a contact, as the book may. False after a message
  // ("Grupo é obrigatório", "Não há dados para Salvar", a group other than the preview's, or a
  // refused line, which leaves nothing saved).
  bool gravaMarcadas(const QString& grupo, int* salvos = nullptr);

  // "Salvar Dados": the question (OK/Cancel), the save, "Salvo com sucesso !"
  // and the preview again.
  bool Gravar(const QString& grupo);

 private:
  ContextoSistema& ctx_;
  QString arquivo_;
  QString delimitador_;
  QString texto_;
  QString titulo_;
  QStringList colunas_;
  QList<TextoDelimitado::Registro> registros_;
  QList<LinhaImportacao> linhas_;
  bool temPrevia_ = false;
  QString grupoPrevia_;
  SelecaoColunas selecaoPrevia_;
};

}  // namespace zuq
