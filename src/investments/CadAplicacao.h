#pragma once
// The registry of investments without its window (frmCadAplicacao
// "Cadastro de Aplicações", a single-record registry): next code, reading one
// investment, saving it, deleting it and the finder's request.
#include "context/VetorLocalizar.h"
#include "investments/ResultadoInvestimento.h"

#include <QString>
#include <optional>

namespace zuq {

class BancoDados;
class ContextoSistema;
class EstadoAlteracao;

struct CadastroAplicacao {
  int codigo = 0;                  // txtCodProd "Cód Produto"
  QString descricao;               // txtDesc "Descrição"
  bool somaNoResumoAnual = false;  // chkSomaNoResumoAnual "Soma aplicação no resumo anual"
  bool ativo = false;              // chkAtivo "Ativo"
};

// The highest code plus 1; 1 when the table holds no investment.
int RetornaProxCodAplicacao(BancoDados& banco);

// The investment with this code (the trimmed text of the code box); nullopt
// when there is none, or the text is no code: the window then starts a new
// entry keeping the typed code.
std::optional<CadastroAplicacao> PreencherCadastroAplicacao(BancoDados& banco,
                                                            const QString& codigo);

// Saves the entry: refused with "Informe o Cód do Produto" (blank code),
// "Informe a Descrição" (blank description) or "O Cód do Produto deve ser um
// número inteiro." (a code that is not one). Inserts a new code, updates an
// existing one (code and description trimmed). On success *mensagem gets
// "Incluido com sucesso !" or "Alterado com sucesso !", which the window
// shows (exclamation icon) before starting the next entry.
ResultadoInvestimento GravarCadastroAplicacao(BancoDados& banco, const QString& codigo,
                                              const QString& descricao, bool somaNoResumoAnual,
                                              bool ativo, QString* mensagem = nullptr);

// The delete through the shared confirmation ("Deseja excluir <código> -
// <descrição> ?"); nothing when the code box is empty. The investment's
// ledger rows stay. True when the entry was deleted.
bool ExcluirCadastroAplicacao(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                              EstadoAlteracao* estado,
                              const QString& titulo = QStringLiteral("Cadastro de Aplicações"));

// The finder's request: title "Aplicacao", code CodAplicacao, description
// DescAplicacao on tbCadAplicacao; the chosen code is loaded like a typed one.
VetorLocalizar vetorLocalizarAplicacao();

}  // namespace zuq
