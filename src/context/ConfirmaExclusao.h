#pragma once
// The delete confirmation shared by the registry forms: asks before deleting
// a record, runs the delete and clears the window's unsaved-changes state.
#include <QString>
#include <QVariantList>
#include <functional>

namespace zuq {

class ContextoSistema;
class EstadoAlteracao;
class ServicoMensagens;

// Runs the delete statement (with its values bound) and returns the error
// number: 0 when it ran. The gateway reports its own errors.
using ExecutaExclusao = std::function<int()>;

// With `confirmar` set: an empty code shows "Informe o Código ou adicione um
// novo" and stops; otherwise asks "Deseja excluir <code> - <description> ?"
// (No preselected) and stops on No. Then runs `executa`. When it ran and
// `confirmar` is set, the window's change state (when given) is cleared; a
// delete that failed leaves it as it was, so the unsaved changes are still
// asked about. Returns true when the delete ran without error.
bool ConfirmaExclusao(ServicoMensagens& mensagens, const QString& codigo, const QString& descricao,
                      const ExecutaExclusao& executa, bool confirmar,
                      EstadoAlteracao* estado = nullptr, const QString& titulo = QString());

// The same on the run: the delete statement (with "?" for its values) runs
// through the gateway.
bool ConfirmaExclusao(ContextoSistema& ctx, const QString& codigo, const QString& descricao,
                      const QString& sql, const QVariantList& valores, bool confirmar,
                      EstadoAlteracao* estado, const QString& titulo = QString());

}  // namespace zuq
