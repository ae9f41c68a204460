#pragma once
// The numbers the data layer gives its own errors. Errors of the database
// engine keep the engine's numbers (its primary result codes).
namespace zuq {

enum ErroDados : int {
  ErroGenerico = 1,           // a failure that came without a number (the engine's generic one)
  ErroTraducao = 3000,        // a statement the dialect does not understand
  ErroArgumentos = 3001,      // values that do not match the statement, an unknown operation
  ErroNomeInvalido = 3002,    // a table or column name that is not a plain name
  ErroCompactacao = 3003,     // the compaction could not copy or replace the file
  ErroConversaoXml = 3004,    // a result asked for as XML with no converter
  ErroChaveInvalida = 3005,   // a raw database key not written as 64 hexadecimal digits
  ErroConexaoFechada = 3704,  // the connection is closed
};

}  // namespace zuq
