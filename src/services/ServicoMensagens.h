#pragma once
#include <QString>

namespace zuq {

enum class IconeMensagem { Nenhum, Critico, Exclamacao, Informacao, Pergunta };
enum class BotoesMensagem { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class RespostaMensagem { Ok, Cancelar, Sim, Nao };

// Message boxes, Yes/No questions and the input box. Core code asks and tells
// through this interface; the program shows real dialogs, tests answer from a
// script (MensagensRoteirizadas).
class ServicoMensagens {
 public:
  virtual ~ServicoMensagens() = default;
  // An empty title means the program's title.
  virtual RespostaMensagem mensagem(const QString& texto, IconeMensagem icone,
                                    BotoesMensagem botoes = BotoesMensagem::Ok,
                                    const QString& titulo = QString(),
                                    RespostaMensagem padrao = RespostaMensagem::Ok) = 0;
  // The input box: returns false when cancelled.
  virtual bool entrada(const QString& pergunta, const QString& titulo, QString& valor) = 0;

  // Convenience for the common cases.
  void critico(const QString& texto, const QString& titulo = QString()) {
    mensagem(texto, IconeMensagem::Critico, BotoesMensagem::Ok, titulo);
  }
  void aviso(const QString& texto, const QString& titulo = QString()) {
    mensagem(texto, IconeMensagem::Exclamacao, BotoesMensagem::Ok, titulo);
  }
  // Yes/No with "No" preselected unless told otherwise.
  bool pergunta(const QString& texto, const QString& titulo = QString(),
                IconeMensagem icone = IconeMensagem::Pergunta,
                RespostaMensagem padrao = RespostaMensagem::Nao) {
    return mensagem(texto, icone, BotoesMensagem::SimNao, titulo, padrao) == RespostaMensagem::Sim;
  }
};

// The shared error message: "caption [form-procedure]", a line feed, then the
// error number immediately followed by its description.
QString textoErro(const QString& legenda, const QString& local, qint64 numero,
                  const QString& descricao);

}  // namespace zuq
