#pragma once
// The vehicle registry (a single-record registry) and the vehicle lists the
// ledger and the command line choose from.
#include "context/VetorLocalizar.h"

#include <QList>
#include <QString>
#include <optional>

namespace zuq {

class BancoDados;
class ContextoSistema;
class EstadoAlteracao;

// The registry window's fields, as typed.
struct FichaVeiculo {
  QString codigo;  // "Cód Produto"
  QString descricao;
  QString placa;
  QString renavam;
  QString anoFabricacao;
  QString anoModelo;
  QString chassi;
  bool ativo = false;
  bool operator==(const FichaVeiculo&) const = default;
};

// An entry of the ledger's vehicle box: the trimmed name and its code.
struct ItemVeiculo {
  int codigo = 0;
  QString nome;
  QString placa;
};

// Active vehicles by name (PreencheVeiculos); the ledger chooses the first.
QList<ItemVeiculo> PreencheVeiculos(BancoDados& banco);

// A vehicle named by its code or its plate (any case, blanks around
// ignored), active or not; nullopt when there is none.
std::optional<ItemVeiculo> LocalizaVeiculo(BancoDados& banco, const QString& codigoOuPlaca);

// The next free code: the highest + 1, 1 for an empty table.
int RetornaProxCodVeiculo(BancoDados& banco);

// The record of a code; nullopt when no vehicle has it (the window then keeps
// the typed code and empties the other fields).
std::optional<FichaVeiculo> PreencherVeiculo(BancoDados& banco, const QString& codigo);

// Saves the record: inserted when its code is new, updated otherwise, every
// text trimmed. False with *mensagem for a refusal ("Informe o Cód do
// Produto", "Informe a Descrição", a code that is not a whole number);
// false with an empty *mensagem when the database refused. *incluido tells
// which it was, for "Incluido com sucesso !" / "Alterado com sucesso !".
bool GravarVeiculo(BancoDados& banco, const FichaVeiculo& ficha, QString* mensagem = nullptr,
                   bool* incluido = nullptr);
// "Incluido com sucesso !" or "Alterado com sucesso !".
QString mensagemGravacaoVeiculo(bool incluido);

// Excluir: asks "Deseja excluir <code> - <description> ?" and deletes the
// vehicle (its fill-ups stay); clears the window's change state. True when
// it was deleted.
bool ExcluirVeiculo(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                    EstadoAlteracao* estado);

// The finder request of the registry (Localizar).
VetorLocalizar vetorLocalizarVeiculo();

}  // namespace zuq
