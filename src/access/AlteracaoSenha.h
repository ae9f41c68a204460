#pragma once
// The password change without its window (sysFrmAltSenha "Alteração da
// Senha"): the logged-in user replaces his own password after typing the
// current one. The new password is stored as a salted hash (SenhaUsuario),
// exactly as typed, with who changed it and when.
#include <QString>

namespace zuq {

class ContextoSistema;

// Longest password the boxes take.
inline constexpr int TamanhoMaximoSenha = 60;

struct ResultadoAlteracaoSenha {
  enum class Campo { Nenhum, SenhaAtual, SenhaNova, ConfirmaSenha };
  bool gravou = false;
  // Shown first and the change goes on: a blank new password means no
  // password ("Não foi informado nova senha. !!!" ...).
  QString aviso;
  // Why nothing was stored, and the box that gets the focus.
  QString recusa;
  Campo foco = Campo::Nenhum;
  // "Senha de NOME alterada com sucesso !"
  QString sucesso;
  qint64 erro = 0;  // the gateway's error when the write failed
};

// Changes the password of user `codigo` (whose name the success sentence
// gives). Refused: "Redigite a nova senha" (new password without its
// confirmation), "As senhas não conferem" (the two differ), "Senha não é
// válida !!" (wrong current password, or nobody logged in). Both new boxes
// blank store an empty password, after the warning.
ResultadoAlteracaoSenha AlteraSenha(ContextoSistema& ctx, qint64 codigo, const QString& nome,
                                    const QString& senhaAtual, const QString& senhaNova,
                                    const QString& confirmaSenha);

// The question asked before the window closes.
QString textoConfirmaSaida();  // "Confirma a Saída da Tela?"

}  // namespace zuq
