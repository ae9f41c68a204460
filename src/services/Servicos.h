#pragma once

namespace zuq {

class ServicoMensagens;
class ServicoArquivos;
class ServicoAreaTransferencia;
class ServicoImpressora;
class ServicoProgresso;
class Relogio;

// The services a run uses; the application (or a test) owns them and hands
// them to the run context.
struct Servicos {
  ServicoMensagens* mensagens = nullptr;
  ServicoArquivos* arquivos = nullptr;
  ServicoAreaTransferencia* areaTransferencia = nullptr;
  ServicoImpressora* impressora = nullptr;
  ServicoProgresso* progresso = nullptr;
  const Relogio* relogio = nullptr;
};

}  // namespace zuq
