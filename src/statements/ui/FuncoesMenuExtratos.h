#pragma once
// The menu functions of statements, reports and maintenance: what a menu
// row of kind "funcao" runs. Each asks for what it needs (a file, a period),
// calls the logic of src/statements and tells the person the outcome; the
// main window hands itself as `janela`. They are registered under the names
// the menu rows use (src/app/JanelasDoPrograma.cpp).
#include <QString>

class QWidget;

namespace zuq {

class ContextoSistema;

class FuncoesMenuExtratos {
 public:
  // "Importa Extrato": an OFX file, read and written into the statement
  // table in one transaction, with the wait window's captions.
  static void ImportaGravaExtratoCC_ofx(ContextoSistema& ctx, QWidget* janela);

  // A report of DefinicaoRelatorio ("RelTotalVuvovize", ...): the period
  // window when the report takes one, then the result sheet.
  static void Relatorio(ContextoSistema& ctx, QWidget* janela, const QString& funcao);

  // "Backup": the database zipped into the archive the person names.
  static void BackUPDB(ContextoSistema& ctx, QWidget* janela);
  // "Compactar Banco de Dados": the database rewritten without its free
  // space, the wait window modal meanwhile so that no window reaches the
  // closed connection.
  static void CompactarDataBase_MDB(ContextoSistema& ctx, QWidget* janela);
  // "Restore": the database taken from a backup archive, after every other
  // window has closed and the person confirmed.
  static void RestauraDB(ContextoSistema& ctx, QWidget* janela);
};

}  // namespace zuq
